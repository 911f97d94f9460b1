/*
 * Checks that rotations survive a trip through Euler angles, that a transform matrix and its
 * inverse cancel out, and that stepping towards a target ends exactly on it.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace zen {
namespace {

TEST(Math, EulerRoundTripAndRotationDirection) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 90}, {10, 20, 30}, {350, 170, 5}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    // Rotations are compared, not angles, since different Euler triples can describe the same
    // rotation.
    Quat back = Quat::Euler(q.EulerAngles());
    EXPECT_LT(Angle(q, back), 0.01f) << e;
  }
  // 90 degrees about z turns x into y.
  Vec3 v = Quat::Euler(0, 0, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 1, 1e-6);
}

TEST(Math, MatrixInverseAndMoveTowardsLandExactly) {
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 3, 4});
  Vec3 p{0.5f, -1, 7};
  Vec3 back = m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
  EXPECT_NEAR(back.z, p.z, 1e-4);
  float y = -1;
  // Eight steps of 1 reach about -9; the ninth must stop on the target instead of overshooting.
  for (int i = 0; i < 1000 && y != -9.1f; ++i) y = MoveTowards(y, -9.1f, 60.0f / 60.0f);
  EXPECT_EQ(y, -9.1f);
}

}  // namespace
}  // namespace zen
