/*
 * Start makes sure the picture has a material with the two shine properties, and Update counts
 * time and launches the Shine routine. Shine moves the band by writing those properties through
 * Set, which looks the material up again on each write and skips the write when there is none.
 */
#include "game/effects/shining_item.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zen {

MaterialPtr MakeShineMaterial(Color color) {
  MaterialPtr m = MakeMaterial(kShineShader, color);
  m->SetFloat("_Width", 0);
  m->SetFloat("_TimeController", 0);
  return m;
}

namespace {
bool IsShine(const MaterialPtr& m) { return m && m->HasFloat("_Width") && m->HasFloat("_TimeController"); }
}  // namespace

void ShiningItem::Start() {
  sr = GetComponent<Image>();
  if (Image* image = sr.get()) {
    if (!IsShine(image->material))
      image->material = MakeShineMaterial(image->material ? image->material->color : Color::White());
    return;
  }
  Renderer* r = GetComponent<Renderer>();
  if (!r) return;
  renderer_ = r;
  // A material that already has both properties is kept; otherwise a copy is changed, so other
  // users of the old one see no difference.
  if (!IsShine(r->material)) {
    // The renderer's own look (colour, blending) stays; the shine is added.
    MaterialPtr m = r->material ? std::make_shared<Material>(*r->material) : MakeMaterial();
    m->shader = kShineShader;
    m->SetFloat("_Width", 0);
    m->SetFloat("_TimeController", 0);
    r->material = m;
  }
}

void ShiningItem::Update() {
  timer += Time::DeltaTime();
  if (timer > kInterval) {
    StartRoutine(Shine());
    timer = 0;
  }
}

void ShiningItem::OnDisable() {
  Set("_Width", 0);
  isShining = false;
}

Material* ShiningItem::ShineMaterial() const {
  if (Image* image = sr.get()) return image->material.get();
  if (Renderer* r = renderer_.get()) return r->material.get();
  return nullptr;
}

void ShiningItem::Set(const char* property, float value) const {
  if (Material* m = ShineMaterial()) m->SetFloat(property, value);
}

Routine ShiningItem::Shine() {
  isShining = true;
  // A shiningTime of 0 gives infinite speed, so any t above 0 clamps to 1. The t > 0 test in the
  // loop keeps out 0 times infinity, which is NaN.
  const float speed = shiningTime > 0 ? 1 / shiningTime : std::numeric_limits<float>::infinity();
  float t = 0;
  Set("_Width", width);
  while (t <= shiningTime) {
    t += Time::DeltaTime();
    Set("_TimeController", t > 0 ? Clamp01(t * speed) : 0);
    co_await NextFrame();
  }
  co_await Seconds(1);
  Set("_Width", 0);
  isShining = false;
}

}  // namespace zen
