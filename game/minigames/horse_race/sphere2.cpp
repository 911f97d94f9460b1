/*
 * Answers geometric questions about a circle: containment, overlap, distance, nearest outline
 * point and segment crossing. The queries share only Center and Radius and change neither.
 */
#include "game/minigames/horse_race/sphere2.h"

#include <cmath>

namespace zen::horse_race {

namespace {
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

bool Sphere2::IsInside(Vec2 point) const {
  const Vec2 d = point - Center;
  return Dot(d, d) <= Radius * Radius;
}

bool Sphere2::IsIntersectsAnotherSphere(const Sphere2& other) const {
  return (other.Center - Center).Length() <= Radius + other.Radius;
}

float Sphere2::SignedDistance(Vec2 point) const { return (point - Center).Length() - Radius; }

void Sphere2::ClosestSurfacePoint(Vec2 point, Vec2& ret, float& sign) const {
  const Vec2 d = point - Center;
  const float distance = d.Length();
  // Near the centre there is no usable direction, and the division below would blow up.
  if (distance < 1e-5f) {
    ret = Center + Vec2{0, Radius};
    sign = -1;
    return;
  }
  // With radius 1 and distance 4, the point moves back by 3/4 of d and ends 1 from the centre.
  ret = point - d * ((distance - Radius) / distance);
  sign = distance > Radius ? 1.0f : -1.0f;
}

bool Sphere2::IsLineIntersects(Vec2 p1, Vec2 p2, Vec3& ip) const {
  const Vec2 d = p2 - p1;
  const Vec2 f = p1 - Center;
  const float a = Dot(d, d);
  const float b = 2 * Dot(f, d);
  const float c = Dot(f, f) - Radius * Radius;
  const float disc = b * b - 4 * a * c;
  // A zero-length segment gives a = 0 and is rejected before the division by 2a.
  if (a > 0 && disc >= 0) {
    const float root = std::sqrt(disc);
    // As a is positive, the first root is the smaller one. When p1 lies inside, that root is
    // negative and the second gives the exit point.
    for (float t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
      if (t >= 0 && t <= 1) {
        ip = {p1.x + d.x * t, p1.y + d.y * t, 0};
        return true;
      }
    }
  }
  ip = {-1000, -1000, 0};
  return false;
}

std::array<std::pair<Vec3, Vec3>, 15> Sphere2::Draw() const {
  std::array<std::pair<Vec3, Vec3>, 15> out;
  auto at = [&](int i) {
    const float a = static_cast<float>(i) * 24.0f * kDeg2Rad;
    return Vec3{Center.x + Radius * std::cos(a), Center.y + Radius * std::sin(a), 0.5f};
  };
  // The last segment ends at 15 * 24 = 360 degrees, which closes the outline.
  for (int i = 0; i < 15; ++i) out[i] = {at(i), at(i + 1)};
  return out;
}

}  // namespace zen::horse_race
