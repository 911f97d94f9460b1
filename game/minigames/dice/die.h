// A die's face reader. Every frame a die at rest is read by a vertical ray
// from above against its own collider: the direction, in the die's frame,
// from its centre to the point the ray meets is matched against the face
// vectors of its kind (Die_d6, Die_d10).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/minigames/dice/dice_rules.h"

namespace zen {

class Rigidbody;
class Collider;

class Die : public Behaviour {
 public:
  int value = 0;               // the face read last; 0 when none was
  Vec3 localHitNormalized;     // die frame, unit length
  float validMargin = dice::kValidMargin;

  // Moving: the squared linear or angular speed is at least 0.1.
  bool rolling() const;
  // Casts the ray; on a hit updates localHitNormalized and returns true.
  bool localHit();
  void GetValue();
  bool valid(float t, float v) const { return t > v - validMargin && t < v + validMargin; }
  // The die-frame direction of side `side`'s face, zero when there is none.
  virtual Vec3 HitVector(int side) const;

  void Update() override;
};

class Die_d6 : public Die {
 public:
  Vec3 HitVector(int side) const override { return dice::D6HitVector(side); }
};

class Die_d10 : public Die {
 public:
  Vec3 HitVector(int side) const override { return dice::D10HitVector(side); }
};

}  // namespace zen
