/*
 * Removes or hides objects when their time is up, and builds a spark burst that does so by itself.
 * SparkBurstTemplate puts a DestroyParticle on the emitter's object, so bursts spawned by
 * BurstOnShow do not pile up. BindAnimExit connects a clip's end to the AnimExit on the object it
 * played on.
 */
#include "game/effects/lifetime.h"

#include "engine/core/resources.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace zen {

void DelayDestroy::Start() { Destroy(gameObject, delay); }

void DestroyParticle::Update() {
  ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (ps && !ps->IsAlive()) Destroy(gameObject);
}

void Pickup::Start() {
  if (Collider* c = GetComponent<Collider>()) c->isTrigger = true;
}

void Pickup::OnTriggerEnter(Collider& other) {
  if (other.gameObject && other.gameObject->GetComponent<CharacterController>()) Destroy(gameObject);
}

void AnimExit::OnAnimEnd() { gameObject->SetActive(false); }

void BindAnimExit(AnimationClip& clip) {
  // Captures nothing and looks the AnimExit up on the object passed in, so one clip can serve
  // several objects.
  clip.onEnd = [](GameObject& g) {
    if (AnimExit* exit = g.GetComponent<AnimExit>()) exit->OnAnimEnd();
  };
}

// `scale` multiplies speed, size and gravity but not the lifetimes, so a larger burst flies the
// same curves in the same time.
TemplateRef SparkBurstTemplate(float scale, Color from, Color to) {
  auto t = std::make_shared<Template>();
  t->name = "SparkBurst";
  t->build = [scale, from, to](GameObject& root) {
    auto* ps = root.AddComponent<ParticleSystem>();
    const std::string star = "art/fx/star";
    ps->sprite = Resources::Registry().Has(star) ? Resources::Load<Sprite>(star) : nullptr;
    ps->material->additive = true;
    ps->looping = false;
    ps->duration = 0.12f;
    // 420 a second for 0.12 s makes about 50 sparks, below the cap of 80 set further down.
    ps->rateOverTime = 420;
    ps->shape = EmitterShape::Point;
    ps->startSpeed = {2.5f * scale, 6.5f * scale};
    ps->startLifetime = {0.45f, 0.9f};
    ps->startSize = {0.18f * scale, 0.42f * scale};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-540, 540};
    ps->startColor = from;
    ps->startColorAlt = to;
    ps->endColor = {1, 1, 1, 0};
    ps->endSize = 0.4f;
    ps->gravity = {0, -4 * scale, 0};
    ps->maxParticles = 80;
    ps->sortingOrder = 120;
    root.AddComponent<DestroyParticle>();
  };
  return t;
}

void BurstOnShow::OnEnable() {
  if (!burst) return;
  for (const Vec3& offset : offsets) Instantiate(burst, transform.Position() + offset);
}

}  // namespace zen
