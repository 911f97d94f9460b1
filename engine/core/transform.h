// Position, rotation and scale of a scene object, and its place in the
// hierarchy. Local values are plain fields; world values are computed.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace zen {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale = Vec3::One();

  GameObject& gameObject() const { return *owner_; }

  // World space.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
  Vec3 LossyScale() const;

  Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localRotation, localScale); }
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint3x4(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint3x4(world); }
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

  void Translate(Vec3 delta) { localPosition += delta; }
  // Rotates by Euler degrees about the object's own axes.
  void Rotate(Vec3 degrees) { localRotation = (localRotation * Quat::Euler(degrees)).Normalized(); }
  // Turns the forward axis towards a world point.
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // worldPositionStays keeps the world pose; otherwise the local values stay.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Finds a descendant by name or by a "a/b/c" path of names (inactive ones too).
  Transform* Find(std::string_view path) const;
  Transform& Root();
  bool IsChildOf(const Transform& other) const;
  int SiblingIndex() const;

 private:
  friend class World;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace zen
