// Components attach to scene objects. They are made only through
// GameObject::AddComponent, which hands them their object.
#pragma once

#include "engine/core/object.h"

namespace zen {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* const gameObject;
  Transform& transform;

  template <class T>
  T* GetComponent() const;

 protected:
  friend class GameObject;
  friend class World;
  // Called once the component is attached, before any Awake.
  virtual void OnAttached() {}
  // Called when the object's active-in-hierarchy state changes.
  virtual void OnActiveChanged(bool /*active*/) {}
};

namespace detail {
// The object whose AddComponent is constructing a component right now.
GameObject*& ConstructingOwner();
struct OwnerScope {
  explicit OwnerScope(GameObject* o) : previous(ConstructingOwner()) { ConstructingOwner() = o; }
  ~OwnerScope() { ConstructingOwner() = previous; }
  GameObject* previous;
};
}  // namespace detail

}  // namespace zen
