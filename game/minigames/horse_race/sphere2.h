// A circle in the plane: a horse's reach towards the finish line.
#pragma once

#include <array>
#include <utility>

#include "engine/core/math.h"

namespace zen::horse_race {

class Sphere2 {
 public:
  Vec2 Center;
  float Radius = 0;

  Sphere2() = default;
  Sphere2(Vec2 center, float radius) : Center(center), Radius(radius) {}

  // Squared distance from the centre at most the squared radius.
  bool IsInside(Vec2 point) const;
  // The centres at most the sum of the radii apart.
  bool IsIntersectsAnotherSphere(const Sphere2& other) const;
  // Distance from the centre minus the radius: negative inside.
  float SignedDistance(Vec2 point) const;
  // The nearest point of the circle's outline; `sign` is +1 outside and -1
  // on or inside. A point at the centre maps to the top of the circle.
  void ClosestSurfacePoint(Vec2 point, Vec2& ret, float& sign) const;
  // The first crossing of the segment p1 -> p2 with the outline (the nearer
  // root first, segment parameter in 0..1), z = 0; otherwise false and
  // (-1000, -1000, 0).
  bool IsLineIntersects(Vec2 p1, Vec2 p2, Vec3& ip) const;
  // The outline as 15 segments of 24 degrees at depth 0.5, for debug lines.
  std::array<std::pair<Vec3, Vec3>, 15> Draw() const;
};

}  // namespace zen::horse_race
