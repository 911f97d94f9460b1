/*
 * Moves a character by setting its transform directly, and describes it to physics as a box.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace zen {

void CharacterController::Move(Vec3 motion) { transform.SetPosition(transform.Position() + motion); }

detail::ColliderShape CharacterController::ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const {
  const Vec3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
  const float r = std::fabs(radius) * std::max(s.x, s.z);
  detail::ColliderShape shape;
  shape.kind = detail::ColliderShape::Kind::Box;
  // The half height never drops below the radius: radius 0.5 and height 2 at unit scale give {0.5,
  // 1, 0.5}.
  shape.halfExtents = {r, std::max(r, std::fabs(height) * 0.5f * s.y), r};
  scaledCenter = Scale(center, lossyScale);
  return shape;
}

}  // namespace zen
