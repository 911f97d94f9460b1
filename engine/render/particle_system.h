// A simple particle emitter simulated in the core (the coin shower, sparks).
//
// Particles leave the emitter's shape along the object's up axis (+y) and
// move in world space under `gravity`. The emission switch (`Emission()`)
// starts and stops new particles without touching the ones in flight, so a
// shower switched off fades out naturally. All draws come from the engine's
// random generator: a seeded run emits the same particles every time.
//
// The presentation module advances every emitter at the start of each frame
// by that frame's time; a switch flipped during a frame shows from the next.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace zen {

struct Particle {
  Vec3 position;       // world space
  Vec3 velocity;       // world units per second
  float age = 0;       // seconds since birth
  float lifetime = 1;  // seconds it lives
  float startSize = 1;
  float size = 1;      // world units across
  float rotation = 0;  // degrees about the view axis
  float angularVelocity = 0;
  Color startColor = Color::White();
  Color color = Color::White();
  float Remaining() const { return lifetime - age; }
};

// A value drawn uniformly between `min` and `max` (equal: a constant).
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Draw() const;
};

enum class EmitterShape { Point, Box, Cone };

class ParticleSystem;

// The on/off switch of an emitter, kept by value. It refers to its emitter
// by checked reference: once the emitter is gone the switch does nothing.
class EmissionModule {
 public:
  EmissionModule() = default;
  explicit EmissionModule(ParticleSystem* ps) : ps_(ps) {}
  bool Enabled() const;
  void SetEnabled(bool on);
  float RateOverTime() const;
  void SetRateOverTime(float perSecond);
  bool Valid() const { return static_cast<bool>(ps_); }

 private:
  Ref<ParticleSystem> ps_;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // Main settings.
  float duration = 5;        // seconds of emission per cycle
  bool looping = true;       // start another cycle when one ends
  bool playOnAwake = true;   // plays from its first frame unless told otherwise
  MinMax startLifetime{2};
  MinMax startSpeed{5};
  MinMax startSize{1};
  MinMax startRotation{0};
  MinMax angularVelocity{0};
  // Each particle's colour is drawn between these two.
  Color startColor = Color::White();
  Color startColorAlt = Color::White();
  Vec3 gravity{0, 0, 0};     // acceleration, world units per second squared
  int maxParticles = 1000;
  // Over each particle's life the colour goes from its start colour to
  // start × `endColor` and the size to start × `endSize`.
  Color endColor = Color::White();
  float endSize = 1;

  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;   // particles per second

  // Shape, in the object's local space.
  EmitterShape shape = EmitterShape::Cone;
  float coneAngle = 25;      // degrees off the up axis, either side
  float radius = 0;          // cone base radius
  Vec3 boxSize{1, 1, 0};     // box extents (full size)

  // The picture of every particle; null: the material's texture (or a disc).
  SpritePtr sprite;

  EmissionModule Emission() { return EmissionModule(this); }

  void Play();
  // Stops emitting; the particles in flight live on unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles at once (even while stopped or switched off).
  void Emit(int count);
  // Advances by `dt` seconds: ages and moves the particles, then emits.
  void Simulate(float dt);

  bool IsPlaying() const;
  bool IsEmitting() const { return IsPlaying() && emissionEnabled; }
  // Playing, or particles still alive.
  bool IsAlive() const { return IsPlaying() || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float CycleTime() const { return cycleTime_; }

  Bounds WorldBounds() const override;

  // Every emitter of the current engine, in creation order.
  static std::vector<ParticleSystem*> All();

 private:
  void SpawnOne(const Mat4& toWorld, Quat rotation);
  enum class PlayState { Unset, Playing, Stopped };
  PlayState state_ = PlayState::Unset;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace zen
