// RandomLook: on start the object's renderer takes a look drawn at random:
// a material from `materials`, a main texture from `textures`, a colour
// from `colors` (or, with no colours listed, a fresh colour of random red,
// green and blue), each only when its switch is on.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace zen {

class RandomLook : public Behaviour {
 public:
  bool randommaterial = false;
  bool randomtexture = false;
  bool randomcolor = false;
  std::vector<MaterialPtr> materials;
  std::vector<TexturePtr> textures;
  std::vector<Color> colors;

  // The renderer gets its own copy of the drawn material, so that the
  // texture and colour set after it stay on this object and the listed
  // materials stay as they are.
  void Start() override;
};

}  // namespace zen
