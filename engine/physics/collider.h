// Colliders give an object a shape for ray casts, contact reports and rigid
// bodies: a box, a sphere or a triangle mesh.
//
// A collider follows its object's transform: position, rotation and the
// scale of the whole hierarchy (shapes cannot shear, so a rotated parent with
// uneven scale is approximated by the lossy scale). A collider without a
// rigid body on its object is static: it is moved only by game code, and the
// physics world picks up every change at its next step or query, so objects
// turned or moved by setting their transform still report contacts.
//
// Contacts go to the behaviours of both objects: OnTriggerEnter/Exit when
// either collider is a trigger, OnCollisionEnter/Exit otherwise.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace zen {

class Collider;
class GameObject;
class Rigidbody;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's rigid body, if any
  Vec3 point;                      // world space
  Vec3 normal;                     // the surface normal at the point, facing the ray
  float distance = 0;              // from the ray's origin
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;             // points from the other object towards the receiver
  float separation = 0;    // negative while the shapes overlap
};

// What a behaviour hears about a collision; valid during the callback only.
struct Collision {
  Collider* collider = nullptr;  // the other object's collider
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 relativeVelocity;         // the receiver's velocity minus the other's
  std::vector<ContactPoint> contacts;  // empty when the contact ends
};

namespace detail {
struct PhysicsEntry;

// A collider's shape in world units, centred at its own origin.
struct ColliderShape {
  enum class Kind { None, Box, Sphere, ConvexMesh, TriangleMesh };
  Kind kind = Kind::None;
  Vec3 halfExtents;            // box
  float radius = 0;            // sphere
  Vec3 meshScale{1, 1, 1};     // meshes: applied to the vertices
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<int>* triangles = nullptr;
  uint64_t meshVersion = 0;
  bool operator==(const ColliderShape& o) const {
    return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius && meshScale == o.meshScale &&
           vertices == o.vertices && meshVersion == o.meshVersion;
  }
};

// Where a collider's shape stands in the world right now.
struct ColliderGeometry {
  ColliderShape shape;
  Vec3 position;   // the shape's centre
  Quat rotation;
  Vec3 offset;     // from the object's origin to the shape's centre, world units
};

// Ray against one shape; exact for boxes and spheres, per triangle for meshes.
// A ray that starts inside a box or sphere does not hit it.
std::optional<RaycastHit> RaycastShape(const ColliderGeometry& g, const Ray& ray, float maxDistance);
Bounds ShapeBounds(const ColliderGeometry& g);
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled = true;
  bool isTrigger = false;
  // Surface material; two touching colliders use the average of each.
  float friction = 0.6f;
  float bounciness = 0.0f;

  // The rigid body on the same object, or null.
  Rigidbody* attachedRigidbody() const;
  // World bounds; empty at the object's position while the collider is
  // disabled or its object inactive.
  Bounds bounds() const;
  // A ray test against this collider alone.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

  // Enabled and on an active object.
  bool Live() const;
  detail::ColliderGeometry Geometry() const;

 protected:
  void OnAttached() override;
  // The shape for the object's current lossy scale; the centre offset is
  // in the object's own axes, already scaled.
  virtual detail::ColliderShape ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const = 0;

 private:
  friend class PhysicsWorld;
  detail::PhysicsEntry* entry_ = nullptr;  // owned by the physics world
};

// A box. Without a size it covers the object's sprite (a thin slab over the
// sprite's rectangle, so that it follows the sprite and its pivot), or is a
// unit cube when there is no sprite.
class BoxCollider : public Collider {
 public:
  static constexpr float kSpriteDepth = 0.2f;

  std::optional<Vec3> size;  // local units
  Vec3 center;               // local units; used with an explicit size or without a sprite

  Vec3 Size() const;
  Vec3 Center() const;

 protected:
  detail::ColliderShape ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const override;
};

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Vec3 center;

 protected:
  detail::ColliderShape ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const override;
};

// A triangle mesh in the object's local space. Convex meshes collide as the
// convex hull of their vertices and may move with a rigid body; other meshes are static
// (a moving rigid body uses the hull of a concave mesh and says so once in
// the log). Rays test the triangles themselves.
class MeshCollider : public Collider {
 public:
  bool convex = false;

  // Triangles index the vertices, three per triangle. Triangles that point
  // outside the vertex list are dropped with an error in the log.
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }

 protected:
  detail::ColliderShape ShapeFor(Vec3 lossyScale, Vec3& scaledCenter) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  uint64_t version_ = 0;
};

}  // namespace zen
