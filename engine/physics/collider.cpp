/*
 * Turns collider components into world-space geometry and tests rays against it. Attaching a
 * collider registers it with the physics world, and destruction removes it. Geometry asks the
 * concrete class for its scaled shape through ShapeFor, then adds the object's rotation and
 * position. RaycastShape and ShapeBounds work on that result alone and choose their method by
 * shape kind, so the physics world can reuse geometry it stored at its last sync.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"

namespace zen {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// Rotations from transforms are nearly always unit already; skip the root.
Quat Normalize(Quat q) {
  float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  return std::fabs(n - 1) < 1e-6f ? q : q.Normalized();
}

}  // namespace

// --- Collider ---------------------------------------------------------------

Collider::~Collider() {
  // Find, unlike Get, never installs a physics world, so destroying a collider during shutdown
  // does not create one.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(*this);
}

void Collider::OnAttached() { PhysicsWorld::Get().Add(*this); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject->GetComponent<Rigidbody>(); }

bool Collider::Live() const { return enabled && !gameObject->Destroying() && gameObject->ActiveInHierarchy(); }

detail::ColliderGeometry Collider::Geometry() const {
  detail::ColliderGeometry g;
  Vec3 scale = transform.LossyScale();
  Vec3 center;
  g.shape = ShapeFor(scale, center);
  g.rotation = Normalize(transform.Rotation());
  // ShapeFor returns the centre scaled but not rotated. The rotated offset is also kept by itself,
  // because the body sync needs it to convert between the object's origin and the shape's centre.
  g.offset = g.rotation * center;
  g.position = transform.Position() + g.offset;
  return g;
}

Bounds Collider::bounds() const {
  if (!Live()) return {transform.Position(), {}};
  return detail::ShapeBounds(Geometry());
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
  // The ray functions rely on a unit direction: only then is the ray parameter a distance in world
  // units.
  Ray r{ray.origin, ray.direction.Normalized()};
  if (!Live() || r.direction == Vec3{}) return std::nullopt;
  auto hit = detail::RaycastShape(Geometry(), r, maxDistance);
  if (hit) {
    // RaycastShape knows only geometry, so the owner is filled in here. The hit holds a non-const
    // pointer, hence the cast.
    hit->collider = const_cast<Collider*>(this);
    hit->gameObject = gameObject;
    hit->rigidbody = attachedRigidbody();
  }
  return hit;
}

// --- shapes -----------------------------------------------------------------

Vec3 BoxCollider::Size() const {
  // An explicit size takes precedence over the sprite, here and in Center, so the two always
  // describe the same box.
  if (size) return *size;
  if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite) {
    Rect r = sr->LocalRect();
    return {r.width, r.height, kSpriteDepth};
  }
  return Vec3::One();
}

Vec3 BoxCollider::Center() const {
  if (size) return center;
  if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite) {
    Rect r = sr->LocalRect();
    // The rectangle's middle, which follows the pivot: x = -0.5 with width 2 gives a centre at
    // 0.5. The `center` field plays no part here.
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0};
  }
  return center;
}

detail::ColliderShape BoxCollider::ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const {
  detail::ColliderShape s;
  s.kind = detail::ColliderShape::Kind::Box;
  // A mirrored object has negative scale but still needs positive extents: size 2 at scale -3
  // gives 3. The centre keeps the sign, so it moves to the mirrored side.
  s.halfExtents = Abs(Scale(Size(), lossyScale)) * 0.5f;
  scaledCenter = Scale(Center(), lossyScale);
  return s;
}

detail::ColliderShape SphereCollider::ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const {
  detail::ColliderShape s;
  s.kind = detail::ColliderShape::Kind::Sphere;
  // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale {1, -3, 2} becomes
  // 1.5.
  s.radius = std::fabs(radius) * MaxComponent(Abs(lossyScale));
  scaledCenter = Scale(center, lossyScale);
  return s;
}

// Filters the triangles before storing them, because the ray test and the bounds use the stored
// mesh without checking indices again.
void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  const int n = static_cast<int>(vertices.size());
  std::vector<int> kept;
  kept.reserve(triangles.size());
  size_t dropped = 0;
  // Stops before an incomplete triple: seven indices yield two triangles, and the last index is
  // ignored.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (triangles.size() % 3 != 0)
    Log::Error(Str("Mesh collider on \"", gameObject->name, "\": ", triangles.size(),
                   " triangle indices is not a multiple of three; the rest is ignored."));
  if (dropped > 0)
    Log::Error(Str("Mesh collider on \"", gameObject->name, "\": ", dropped,
                   " triangles point outside the vertex list and are ignored."));
  vertices_ = std::move(vertices);
  triangles_ = std::move(kept);
  // The shape refers to the vectors by address, which stays the same after new data is moved in.
  // The version is what tells the physics world to rebuild its Bullet shape.
  ++version_;
}

detail::ColliderShape MeshCollider::ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const {
  detail::ColliderShape s;
  scaledCenter = {};
  // The default kind is None, which makes the physics world drop any shape it had built.
  if (triangles_.empty()) return s;  // nothing to collide with
  s.kind = convex ? detail::ColliderShape::Kind::ConvexMesh : detail::ColliderShape::Kind::TriangleMesh;
  s.meshScale = lossyScale;
  // Borrowed pointers, valid only while this collider lives; SetMesh changes what they point to.
  s.vertices = &vertices_;
  s.triangles = &triangles_;
  s.meshVersion = version_;
  return s;
}

// --- ray tests and bounds ---------------------------------------------------

namespace detail {

namespace {

std::optional<RaycastHit> MakeHit(const Ray& ray, float t, Vec3 normal) {
  RaycastHit h;
  h.distance = t;
  h.point = ray.origin + ray.direction * t;
  h.normal = normal.Normalized();
  return h;
}

// Slab test in the box's own frame: each axis gives the interval in which the ray lies between two
// faces, and the ray hits where all three overlap. With half extent 1, a ray from x = -3 along +x
// enters at 2, leaves at 4 and reports the normal {-1, 0, 0}.
std::optional<RaycastHit> RayBox(const ColliderGeometry& g, const Ray& ray, float maxDistance) {
  Quat inv = g.rotation.Inverse();
  Vec3 o = inv * (ray.origin - g.position);
  Vec3 d = inv * ray.direction;
  const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
  const float h[3] = {g.shape.halfExtents.x, g.shape.halfExtents.y, g.shape.halfExtents.z};
  float tEnter = -kInfinity, tExit = kInfinity;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them, so it misses unless it already runs
    // between them; this also avoids dividing by almost zero.
    if (std::fabs(da[i]) < 1e-12f) {
      if (oa[i] < -h[i] || oa[i] > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - oa[i]) / da[i], t2 = (h[i] - oa[i]) / da[i];
    float s = -1;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
      sign = s;
    }
    tExit = std::min(tExit, t2);
  }
  // The latest entry must come before the earliest exit. A negative entry means the ray starts
  // inside the box or the box lies behind it; no axis at all means the direction was zero.
  if (axis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return std::nullopt;
  Vec3 n;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
  return MakeHit(ray, tEnter, g.rotation * n);
}

// Solves the quadratic for a unit direction and takes the nearer root. A sphere of radius 1
// centred 5 ahead gives b = -5, c = 24 and disc = 1, so the hit is at 4.
std::optional<RaycastHit> RaySphere(const ColliderGeometry& g, const Ray& ray, float maxDistance) {
  float r = g.shape.radius;
  Vec3 m = ray.origin - g.position;
  float b = Dot(m, ray.direction);
  float c = Dot(m, m) - r * r;
  if (c <= 0) return std::nullopt;  // starts inside
  if (b > 0) return std::nullopt;   // points away
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return std::nullopt;
  Vec3 p = ray.origin + ray.direction * t;
  return MakeHit(ray, t, p - g.position);
}

// Tests every triangle from either side and keeps the nearest hit, using barycentric coordinates u
// and w to decide whether the point is inside.
std::optional<RaycastHit> RayMesh(const ColliderGeometry& g, const Ray& ray, float maxDistance) {
  const Vec3 s = g.shape.meshScale;
  if (s.x == 0 || s.y == 0 || s.z == 0) return std::nullopt;  // flattened to nothing
  // Into the mesh's own unscaled frame; the ray parameter stays the same.
  Quat inv = g.rotation.Inverse();
  Vec3 o = inv * (ray.origin - g.position);
  Vec3 d = inv * ray.direction;
  o = {o.x / s.x, o.y / s.y, o.z / s.z};
  // The direction must not be normalized again after scaling, or t would no longer be the world
  // distance that maxDistance and the hit use.
  d = {d.x / s.x, d.y / s.y, d.z / s.z};
  const auto& v = *g.shape.vertices;
  const auto& tri = *g.shape.triangles;
  float best = maxDistance;
  Vec3 bestNormal;
  bool found = false;
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    Vec3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = Cross(d, e2);
    float det = Dot(e1, p);
    // The ray runs parallel to the triangle, or the triangle has no area.
    if (std::fabs(det) < 1e-12f) continue;
    float invDet = 1.0f / det;
    Vec3 tv = o - a;
    float u = Dot(tv, p) * invDet;
    if (u < 0 || u > 1) continue;
    Vec3 q = Cross(tv, e1);
    float w = Dot(d, q) * invDet;
    if (w < 0 || u + w > 1) continue;
    float t = Dot(e2, q) * invDet;
    // `best` shrinks with each hit, so farther triangles drop out here.
    if (t < 0 || t > best) continue;
    best = t;
    bestNormal = Cross(e1, e2);
    found = true;
  }
  if (!found) return std::nullopt;
  // Normals take the inverse scale; then turn them to face the ray.
  Vec3 n = g.rotation * Vec3{bestNormal.x / s.x, bestNormal.y / s.y, bestNormal.z / s.z};
  if (Dot(n, ray.direction) > 0) n = -n;
  return MakeHit(ray, best, n);
}

}  // namespace

std::optional<RaycastHit> RaycastShape(const ColliderGeometry& g, const Ray& ray, float maxDistance) {
  // Written as a negation so that NaN is refused too; a distance of zero is allowed.
  if (!(maxDistance >= 0)) return std::nullopt;
  switch (g.shape.kind) {
    case ColliderShape::Kind::Box: return RayBox(g, ray, maxDistance);
    case ColliderShape::Kind::Sphere: return RaySphere(g, ray, maxDistance);
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh: return RayMesh(g, ray, maxDistance);
    case ColliderShape::Kind::None: break;
  }
  return std::nullopt;
}

Bounds ShapeBounds(const ColliderGeometry& g) {
  switch (g.shape.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 h = g.shape.halfExtents;
      // Each half axis is rotated by itself, and the absolute parts add up to the world extents:
      // {2, 1, 1} turned 90 degrees about z becomes {1, 2, 1}.
      Vec3 ax = Abs(g.rotation * Vec3{h.x, 0, 0}), ay = Abs(g.rotation * Vec3{0, h.y, 0}),
           az = Abs(g.rotation * Vec3{0, 0, h.z});
      return {g.position, ax + ay + az};
    }
    case ColliderShape::Kind::Sphere: return {g.position, Vec3::One() * g.shape.radius};
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh: {
      std::vector<Vec3> pts;
      pts.reserve(g.shape.vertices->size());
      // Poses every vertex on each call, including those no triangle uses, so the cost grows with
      // the vertex list.
      for (Vec3 v : *g.shape.vertices) pts.push_back(g.position + g.rotation * Scale(v, g.shape.meshScale));
      return Bounds::Around(pts.begin(), pts.end());
    }
    case ColliderShape::Kind::None: break;
  }
  return {g.position, {}};
}

}  // namespace detail

}  // namespace zen
