// What a renderer draws with: a shader name, a colour, a texture and named
// float properties.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace zen {

struct Material {
  std::string shader = "Sprites/Default";
  Color color = Color::White();
  TexturePtr texture;
  std::map<std::string, float, std::less<>> floats;
  // Additive blending (glows, light beams); otherwise normal alpha blending.
  bool additive = false;

  void SetFloat(const std::string& name, float v) { floats[name] = v; }
  float GetFloat(std::string_view name, float def = 0) const {
    auto it = floats.find(name);
    return it == floats.end() ? def : it->second;
  }
  bool HasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
};
using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string shader = "Sprites/Default", Color color = Color::White()) {
  auto m = std::make_shared<Material>();
  m->shader = std::move(shader);
  m->color = color;
  return m;
}

}  // namespace zen
