// Scene objects: a name, a tag, an active flag, a transform in a hierarchy,
// and components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace zen {

class Scene;
class World;

class GameObject final : public Object {
 public:
  // Made by GameObject::Create, Instantiate or a scene builder.
  explicit GameObject(std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{this};

  // A new object in the scene being built or, otherwise, the active scene.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  Scene* GetScene() const { return scene_; }
  GameObject* Parent() const;
  GameObject* FindChild(std::string_view path) const;
  bool PendingDestroy() const { return pendingDestroy_; }
  // True while DestroyImmediate takes the object apart.
  bool Destroying() const { return destroying_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    std::unique_ptr<T> c;
    {
      detail::OwnerScope scope(this);
      c = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component and lets `init` set its fields before Awake runs.
  template <class T>
  T* AddComponentWith(const std::function<void(T&)>& init) {
    BeginBuild();
    T* c = AddComponent<T>();
    init(*c);
    EndBuild();
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform.Children())
      if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->Parent())
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Look-ups over every loaded scene. Find and FindWithTag see active
  // objects only; Find also takes a "parent/child" path.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Nested build scopes hold back Awake until the outermost one closes, so
  // that a builder can set fields first (scene builders and templates use it).
  static void BeginBuild();
  static void EndBuild();

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform.Children()) c->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  size_t sceneIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}

// A named factory for objects ("prefab"). Instantiate makes a copy named
// "<name>(Clone)"; the builder adds components, children and values.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};
using TemplateRef = std::shared_ptr<const Template>;

GameObject* Instantiate(const Template& t, Vec3 position = {}, Quat rotation = {}, GameObject* parent = nullptr);
inline GameObject* Instantiate(const TemplateRef& t, Vec3 position = {}, Quat rotation = {},
                               GameObject* parent = nullptr) {
  return t ? Instantiate(*t, position, rotation, parent) : nullptr;
}

// Deferred destruction: at the end of this frame, or after `delaySeconds`.
void Destroy(Object* object, float delaySeconds = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

}  // namespace zen

#include "engine/core/world.h"

namespace zen {
template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  World::Get().ForEachObject([&](GameObject& g) {
    if (found || !g.ActiveInHierarchy()) return;
    found = g.GetComponent<T>();
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  World::Get().ForEachObject([&](GameObject& g) {
    if (!g.ActiveInHierarchy()) return;
    for (T* t : g.GetComponents<T>()) out.push_back(t);
  });
  return out;
}
}  // namespace zen
