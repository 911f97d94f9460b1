// ShiningItem: a bright band sweeps across the object's picture every ten
// seconds. The picture's material is a shine material: its "_Width" is the
// band's width (0: no band) and its "_TimeController" where the band stands,
// 0 just off the left edge to 1 just off the right; the renderer draws it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"

namespace zen {

inline constexpr const char* kShineShader = "UI/Shine";

// A material with the shine's two properties, both 0 (no band yet).
MaterialPtr MakeShineMaterial(Color color = Color::White());

class ShiningItem : public Behaviour {
 public:
  // Seconds between sweeps (counted by `timer`).
  static constexpr float kInterval = 10;

  float shiningTime = 1;  // seconds one sweep takes
  float width = 0.2f;     // the band's width while it sweeps
  // The object's widget image, found on start. A world sprite (the slot
  // machine's buttons) shines the same way through its renderer's material.
  Ref<Image> sr;
  bool isShining = false;
  float timer = 0;

  void Start() override;
  void Update() override;
  // A hidden picture loses its band: the sweep cannot finish while hidden.
  void OnDisable() override;

  Routine Shine();
  // The material the band is set on, or null when the object has no picture.
  Material* ShineMaterial() const;

 private:
  void Set(const char* property, float value) const;
  Ref<Renderer> renderer_;
};

}  // namespace zen
