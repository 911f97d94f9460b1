/*
 * Derives world-space values from local ones by walking the parent chain on each call, with
 * nothing cached, so a change to an ancestor shows at once and the cost grows with depth. The
 * world setters convert back into the parent's space and store the result locally. Reparenting
 * updates both child lists and the parent pointer, then tells the world so that scene ownership
 * can follow.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace zen {

Mat4 Transform::LocalToWorld() const {
  Mat4 m = LocalMatrix();
  // Each ancestor multiplies on the left, so a point passes through the nearest parent first and
  // the root last.
  for (Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::Position() const {
  return parent_ ? parent_->LocalToWorld().MultiplyPoint3x4(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  localPosition = parent_ ? parent_->WorldToLocal().MultiplyPoint3x4(world) : world;
}

Quat Transform::Rotation() const {
  Quat q = localRotation;
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
  return q;
}

void Transform::SetRotation(Quat world) {
  // World rotation is parent times local, so the inverse parent goes on the left.
  localRotation = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale;
  for (Transform* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale);
  return s;
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 f = (target - Position()).Normalized();
  if (f.SqrLength() == 0) return;
  Vec3 r = Cross(up, f).Normalized();
  if (r.SqrLength() == 0) r = Vec3::Right();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  Quat q;
  // The branches keep the divisor s away from zero. Facing straight back with the default up gives
  // the diagonal -1, 1, -1 and trace -1, so the m11 branch runs: s = sqrt(4) * 2 = 4 and y = 1.
  float tr = m00 + m11 + m22;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  SetRotation(q.Normalized());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before relinking, since all three walk parent_ and would use the new parent afterwards.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    // A zero parent scale cannot be divided out, so that axis takes the world scale as it is; 6
    // under a parent scale of 2 becomes 3.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  World::Of(*owner_).OnReparented({}, *owner_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name wins, with no return to a later namesake; each path segment
    // goes down one level.
    for (Transform* c : cur->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace zen
