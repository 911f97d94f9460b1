/*
 * Simulates emitters that register themselves on construction so that All() can list them. Each
 * Simulate() step ages and moves the living particles, drops the expired ones, advances the cycle
 * clock and then turns the elapsed time into new particles through Emit() and SpawnOne(). Play()
 * and Stop() change only the state that the next step reads, apart from the optional clearing.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/core/random.h"

namespace zen {

float MinMax::Draw() const { return min == max ? min : Random::Range(min, max); }

bool EmissionModule::Enabled() const { return ps_ && ps_->emissionEnabled; }
void EmissionModule::SetEnabled(bool on) {
  if (ps_) ps_->emissionEnabled = on;
}
float EmissionModule::RateOverTime() const { return ps_ ? ps_->rateOverTime : 0; }
void EmissionModule::SetRateOverTime(float perSecond) {
  if (ps_) ps_->rateOverTime = std::max(0.0f, perSecond);
}

ParticleSystem::ParticleSystem() { InstanceRegistry<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() {
  InstanceRegistry<ParticleSystem>::Remove(this);
}
std::vector<ParticleSystem*> ParticleSystem::All() { return InstanceRegistry<ParticleSystem>::OfCurrentEngine(); }

void ParticleSystem::Play() {
  // Calling this while already playing keeps the cycle clock and the fraction of a particle still
  // owed.
  if (state_ != PlayState::Playing) {
    cycleTime_ = 0;
    emitDebt_ = 0;
  }
  state_ = PlayState::Playing;
}

void ParticleSystem::Stop(bool clear) {
  state_ = PlayState::Stopped;
  if (clear) particles_.clear();
}

bool ParticleSystem::IsPlaying() const {
  return state_ == PlayState::Playing || (state_ == PlayState::Unset && playOnAwake);
}

void ParticleSystem::Emit(int count) {
  Mat4 m = transform.LocalToWorld();
  Quat r = transform.Rotation();
  // The cap is checked before each spawn, so a burst that reaches maxParticles is cut short and
  // the rest is not owed later.
  for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) SpawnOne(m, r);
}

void ParticleSystem::SpawnOne(const Mat4& toWorld, Quat rotation) {
  Vec3 local{};
  Vec3 dir{0, 1, 0};
  switch (shape) {
    case EmitterShape::Point: {
      // A flat burst: any direction in the object's plane.
      float a = Random::Range(0.0f, 360.0f) * kDeg2Rad;
      dir = {std::cos(a), std::sin(a), 0};
      break;
    }
    case EmitterShape::Box:
      local = {Random::Range(-0.5f, 0.5f) * boxSize.x, Random::Range(-0.5f, 0.5f) * boxSize.y,
               Random::Range(-0.5f, 0.5f) * boxSize.z};
      break;
    case EmitterShape::Cone: {
      float a = Random::Range(-coneAngle, coneAngle) * kDeg2Rad;
      dir = {std::sin(a), std::cos(a), 0};
      if (radius > 0) local = {Random::Range(-radius, radius), 0, 0};
      break;
    }
  }
  Particle p;
  p.position = toWorld.MultiplyPoint3x4(local);
  // Only the rotation is applied to the direction, so the object's scale moves the spawn point but
  // leaves the speed alone.
  p.velocity = (rotation * dir) * startSpeed.Draw();
  // The floor keeps the division by lifetime in Simulate() away from zero.
  p.lifetime = std::max(1e-3f, startLifetime.Draw());
  p.startSize = p.size = startSize.Draw();
  p.rotation = startRotation.Draw();
  p.angularVelocity = angularVelocity.Draw();
  p.startColor = p.color = (startColor == startColorAlt) ? startColor : Lerp(startColor, startColorAlt, Random::Value());
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Settles the undecided state on the first step; an earlier Stop() has already replaced Unset
  // and so wins over playOnAwake.
  if (state_ == PlayState::Unset && playOnAwake) state_ = PlayState::Playing;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    float t = Clamp01(p.age / p.lifetime);
    p.color = Lerp(p.startColor, p.startColor * endColor, t);
    p.size = p.startSize * LerpUnclamped(1.0f, endSize, t);
  }
  // Expired particles go before emission, which frees room under maxParticles for the new ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (state_ != PlayState::Playing) return;
  cycleTime_ += dt;
  if (cycleTime_ > duration) {
    if (!looping) {
      state_ = PlayState::Stopped;
      return;
    }
    // Keeps the overshoot so cycles do not drift: with a duration of 5, a clock of 5.2 becomes
    // 0.2. A duration of zero would make fmod return NaN.
    cycleTime_ = duration > 0 ? std::fmod(cycleTime_, duration) : 0;
  }
  if (!emissionEnabled) {
    emitDebt_ = 0;  // switching on again does not release a backlog
    return;
  }
  emitDebt_ += rateOverTime * dt;
  // The fraction carries over to the next step. At 10 per second and a step of 0.25, the debt is
  // 2.5: two are emitted and 0.5 stays, so the next step emits three.
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  if (n > 0) Emit(n);
}

Bounds ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return {transform.Position(), {}};
  std::vector<Vec3> pts;
  pts.reserve(particles_.size());
  for (auto& p : particles_) pts.push_back(p.position);
  Bounds b = Bounds::Around(pts.begin(), pts.end());
  // Size changes linearly, so its peak is at birth or at death. With a largest start size of 2 and
  // endSize 3, the pad is 2 * 3 * 0.5 = 3.
  float pad = startSize.max * std::max(1.0f, endSize) * 0.5f;
  b.extents += Vec3{pad, pad, 0};
  return b;
}

}  // namespace zen
