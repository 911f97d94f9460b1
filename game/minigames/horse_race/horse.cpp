/*
 * Moves one runner along the track and plays its gallop. A routine begun in Start keeps redrawing
 * a target speed, and Update eases the real speed towards it once the race has started. From the
 * new position Update then refreshes the reach circle, the gallop rate and the completion share
 * that the placings and banner read.
 */
#include "game/minigames/horse_race/horse.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/horse_race/game.h"
#include "game/minigames/horse_race/track_manager.h"

namespace zen::horse_race {

void RunAnimation::LateUpdate() {
  auto* r = GetComponent<SpriteRenderer>();
  if (!r) return;
  // A horse that has stopped at the end of the track stands.
  const Horse* horse = GetComponent<Horse>();
  const bool stopped = horse && !horse->Enabled();
  if (speed <= 0 || frames.empty() || stopped) {
    if (standing) r->sprite = standing;
    else if (!frames.empty()) r->sprite = frames[0];
    return;
  }
  // The remainder keeps the phase within the frame count, so the cycle loops without a jump. At
  // speed 1 and 14 frames per second, a 1/60 s step advances it by about 0.23 of a frame.
  phase_ = std::fmod(phase_ + speed * framesPerSecond * Time::DeltaTime(), static_cast<float>(frames.size()));
  r->sprite = frames[static_cast<size_t>(phase_) % frames.size()];
}

void Horse::Start() {
  // Update writes newPos back to the transform, so it must begin at the scene position or the
  // horse would jump on its first move.
  newPos = transform.Position();
  if (!animator) animator = GetComponent<RunAnimation>();
  // The drift runs before the race starts too, so the target at the pick depends on how long the
  // player waited.
  StartRoutine(velocityRandomizer());
}

Routine Horse::velocityRandomizer() {
  for (;;) {
    newVelocity = Random::Range(kMinTargetSpeed, kMaxTargetSpeed);
    co_await Seconds(Random::Range(kMinRetargetSeconds, kMaxRetargetSeconds));
  }
}

void Horse::Update() {
  Game* g = game.get();
  if (!g || !g->IsStarted) return;
  const float dt = Time::DeltaTime();
  Velocity = EaseVelocity(Velocity, newVelocity, dt);
  newPos.x += Velocity * dt;
  transform.SetPosition(newPos);
  const Vec3 at = transform.Position();
  // At the end of the track the horse stops for good.
  if (TrackManager* track = trackManager.get()) {
    const Transform* parent = transform.Parent();
    const float scale = parent ? parent->LossyScale().x : 1.0f;
    // Disabling ends later updates, but this call still runs on, so the completion share includes
    // the final step.
    if (at.x >= track->TrackWidth() * scale) SetEnabled(false);
  }
  collisionSphere.Center = {at.x, at.y};
  if (RunAnimation* a = animator.get()) a->speed = Velocity * AnimationSpeedDelta;
  const GameObject* start = GameObject::FindWithTag("StartLine");
  const GameObject* finish = GameObject::FindWithTag("FinishLine");
  if (start && finish)
    trackCompletionPercentage = TrackCompletion(collisionSphere.Radius, at.x, start->transform.Position().x,
                                                finish->transform.Position().x);
}

void Horse::OnMouseUp() {
  Game* g = game.get();
  if (!g || g->IsStarted) return;
  for (size_t i = 0; i < g->HorsesInfo.size(); ++i)
    if (g->HorsesInfo[i].HorseScripts.get() == this) g->StartRace(static_cast<int>(i));
}

}  // namespace zen::horse_race
