// The standard collider of a walking character: an upright capsule of
// `radius` and `height` around `center`. It collides as the box that holds
// the capsule, and the character is moved by game code (its transform or
// Move), so it reports trigger contacts like any collider moved that way.
// Pick-ups and other triggers know a character by this component.
#pragma once

#include "engine/physics/collider.h"

namespace zen {

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  Vec3 center;  // local units

  // Moves the character by `motion` (world units); nothing stops it.
  void Move(Vec3 motion);

 protected:
  detail::ColliderShape ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const override;
};

}  // namespace zen
