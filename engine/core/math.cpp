/*
 * Implements the rotation and matrix operations that are too long for the header. Quaternions
 * become matrices through Mat4::Rotate, which both TRS and EulerAngles build on, so a change to
 * its signs or layout affects them too. The matrix builders start from the identity that a default
 * Mat4 holds and write only the entries that differ.
 */
#include "engine/core/math.h"

namespace zen {

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz. Read the angles off the matrix.
  Mat4 r = Mat4::Rotate(*this);
  // In Ry * Rx * Rz this entry is -sin(x), which yields x alone. Rounding can push it slightly
  // past 1, where asin would return NaN, hence the clamp.
  float sx = -r.m[1][2];
  sx = Clamp(sx, -1.0f, 1.0f);
  float ax = std::asin(sx);
  float ay, az;
  // Beyond about 89.2 degrees of x the y and z axes nearly line up, and only their combined turn
  // can be recovered.
  if (std::fabs(sx) < 0.9999f) {
    ay = std::atan2(r.m[0][2], r.m[2][2]);
    az = std::atan2(r.m[1][0], r.m[1][1]);
  } else {
    // Gimbal lock: put everything in y.
    ay = std::atan2(-r.m[2][0], r.m[0][0]);
    az = 0;
  }
  // Brings angles into 0 to 360: -90 becomes 270, and 359.9996 becomes 0 so that rounding noise
  // around zero does not read as a full turn.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg >= 359.9995f) deg = 0;
    return deg;
  };
  return {wrap(ax * kRad2Deg), wrap(ay * kRad2Deg), wrap(az * kRad2Deg)};
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one when the dot product is negative takes the
  // shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly and
  // normalised.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Angle(Quat a, Quat b) {
  // atan2 of the relative rotation stays precise for tiny angles, where acos
  // of a dot product near 1 does not.
  Quat d = a.Inverse() * b;
  float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The absolute w treats q and -q alike and keeps the result within 0 to 180 degrees.
  return 2.0f * std::atan2(v, std::fabs(d.w)) * kRad2Deg;
}

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

// Expects a unit quaternion; any other length distorts the matrix.
Mat4 Mat4::Rotate(Quat q) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = 1 - 2 * (yy + zz);
  r.m[0][1] = 2 * (xy - wz);
  r.m[0][2] = 2 * (xz + wy);
  r.m[1][0] = 2 * (xy + wz);
  r.m[1][1] = 1 - 2 * (xx + zz);
  r.m[1][2] = 2 * (yz - wx);
  r.m[2][0] = 2 * (xz - wy);
  r.m[2][1] = 2 * (yz + wx);
  r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = Rotate(q);
  // Scaling the columns equals Rotate(q) * Scale(s), so a point is scaled first, then rotated,
  // then moved.
  for (int i = 0; i < 3; ++i) {
    r.m[i][0] *= s.x;
    r.m[i][1] *= s.y;
    r.m[i][2] *= s.z;
  }
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

// Maps each range to -1..1: with l = 0 and r = 800, x = 200 gives 0.5 - 1 = -0.5. Each pair of
// bounds must differ.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.m[0][0] = 2 / (r - l);
  o.m[1][1] = 2 / (t - b);
  o.m[2][2] = 2 / (f - n);
  o.m[0][3] = -(r + l) / (r - l);
  o.m[1][3] = -(t + b) / (t - b);
  o.m[2][3] = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
  Mat4 p;
  float c = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  p.m[0][0] = c / aspect;
  p.m[1][1] = c;
  p.m[2][2] = (f + n) / (f - n);
  p.m[2][3] = -2 * f * n / (f - n);
  // Copies view z into w, so the later divide shrinks distant things; z = n ends at -1 and z = f
  // at 1. The identity's 1 in the corner must be cleared for this.
  p.m[3][2] = 1;
  p.m[3][3] = 0;
  return p;
}

// With column vectors, (A * B) * v equals A * (B * v), so the right-hand matrix acts first.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vec4 Mat4::Multiply(Vec4 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
          m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 r = Multiply({p.x, p.y, p.z, 1});
  // Affine matrices give w = 1 and skip the divide; w = 0 returns the undivided values.
  if (r.w != 0 && r.w != 1) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as suits directions and offsets.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting.
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i][j];
      a[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    int piv = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    // A matrix with no inverse, such as a TRS with a zero scale, yields the identity instead of an
    // error.
    if (std::fabs(a[piv][c]) < 1e-12) return Mat4{};
    if (piv != c)
      for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[piv][j]);
    double d = a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      double f = a[r][c];
      if (f == 0) continue;
      // Each step is applied to both halves, so once the left half is the identity the right half
      // holds the inverse.
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  Mat4 inv;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) inv.m[i][j] = static_cast<float>(a[i][j + 4]);
  return inv;
}

}  // namespace zen
