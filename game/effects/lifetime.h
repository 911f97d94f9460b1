// Small behaviours that end or hide their own object: after a delay, once
// its particle burst has burnt out, when a character picks it up, at the
// end of an animation; and bursts of sparks that clean up after themselves.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/animation.h"

namespace zen {

// Destroys its object `delay` seconds after its start.
class DelayDestroy : public Behaviour {
 public:
  float delay = 0;  // seconds

  void Start() override;
};

// Destroys its object once the object's particle emitter has stopped and its
// last particle has died (a burst that has burnt out). An object without an
// emitter is left alone.
class DestroyParticle : public Behaviour {
 public:
  void Update() override;
};

// A pick-up: its collider becomes a trigger on start, and the object is
// destroyed when an object with a CharacterController walks into it.
class Pickup : public Behaviour {
 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

// Hides its object when an animation bound to it ends (see BindAnimExit).
class AnimExit : public Behaviour {
 public:
  void OnAnimEnd();
};

// Makes `clip`, when it ends, call OnAnimEnd on the AnimExit of the object
// it played on.
void BindAnimExit(AnimationClip& clip);

// Sparks flying out of a point: a short burst (about fifty particles in
// 0.12 s) that destroys its object once the last spark has died. `scale`
// sizes it (1: for the slot machine's 16-unit-high view).
TemplateRef SparkBurstTemplate(float scale = 1, Color from = Color::FromBytes(255, 236, 150),
                               Color to = Color::FromBytes(255, 150, 60));

// Every time its object is shown, a burst from `burst` at each offset
// (world units from the object's position).
class BurstOnShow : public Behaviour {
 public:
  TemplateRef burst;
  std::vector<Vec3> offsets{Vec3{}};

  void OnEnable() override;
};

}  // namespace zen
