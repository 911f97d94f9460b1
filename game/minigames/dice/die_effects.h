// What makes a die look and sound real beyond its body: a soft shadow on
// the felt under it (darker and tighter as it comes down to touch), and a
// knock each time it strikes the table, a wall or the other die.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace zen {

class GameObject;
class MeshRenderer;

class DieShadow : public Behaviour {
 public:
  // The felt's height and the direction the light shines in (downwards).
  float groundY = 0;
  Vec3 lightDirection = kLightDirection;
  static constexpr Vec3 kLightDirection{0.25f, -1, 0.35f};
  TexturePtr texture;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<GameObject> shadow_;
  Ref<MeshRenderer> renderer_;
};

class DieClack : public Behaviour {
 public:
  AudioClipPtr clip;
  // Impacts slower than this (world units a second) make no sound.
  float quietSpeed = 3;
  float loudSpeed = 30;

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace zen
