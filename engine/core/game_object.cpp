/*
 * Gives scene objects their components and hierarchy queries, and passes creation, look-up,
 * activation events and destruction on to the current World. AddComponent publishes the owner
 * through ConstructingOwner, the Component constructor reads it there, and Attach stores the
 * component before telling the world.
 */
#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace zen {

namespace detail {
GameObject*& ConstructingOwner() {
  // One slot per thread. OwnerScope restores the former value, so a component's constructor may
  // itself add components to another object.
  thread_local GameObject* owner = nullptr;
  return owner;
}
}  // namespace detail

// An owner must be set by now, since transform is bound through gameObject, which is declared and
// so initialised first.
Component::Component() : gameObject(detail::ConstructingOwner()), transform(gameObject->transform) {}
Component::~Component() = default;

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  // Components go first, while the object and its transform still exist.
  while (!components_.empty()) {
    // Taken out of the list before it is destroyed, so a look-up made from its destructor does not
    // find it. The last one added goes first.
    std::unique_ptr<Component> c = std::move(components_.back());
    components_.pop_back();
    c.reset();
  }
  MarkDead();
}

GameObject* GameObject::Create(std::string n, GameObject* parent) {
  return World::Get().CreateObject(std::move(n), parent);
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->Parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive ancestor the effective state stays inactive whatever the flag says, so only
  // the flag is stored and no event is sent.
  bool parentActive = !transform.Parent() || transform.Parent()->gameObject().ActiveInHierarchy();
  activeSelf_ = active;
  if (parentActive && !destroying_) World::Get().OnActiveChanged({}, *this, active);
}

GameObject* GameObject::Parent() const {
  return transform.Parent() ? &transform.Parent()->gameObject() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  Transform* t = transform.Find(path);
  return t ? &t->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  components_.push_back(std::move(c));
  World::Get().OnAttached({}, *raw);
}

GameObject* GameObject::Find(std::string_view n) { return World::Get().Find(n); }
GameObject* GameObject::FindWithTag(std::string_view t) { return World::Get().FindWithTag(t); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  return World::Get().FindGameObjectsWithTag(t);
}
void GameObject::BeginBuild() { World::Get().BeginBuild(); }
void GameObject::EndBuild() { World::Get().EndBuild(); }

GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
  World& w = World::Get();
  w.BeginBuild();
  GameObject* g = w.CreateObject(t.name + "(Clone)", parent);
  // The builder, or an Awake released by EndBuild, may destroy the new object; ref is therefore
  // tested and returned instead of g.
  Ref<GameObject> ref(g);
  if (t.build) t.build(*g);
  if (ref) {
    // Placed before EndBuild, so that an Awake held back until then sees the final position and
    // rotation.
    g->transform.SetPosition(position);
    g->transform.SetRotation(rotation);
  }
  w.EndBuild();
  return ref.get();
}

void Destroy(Object* object, float delaySeconds) {
  // The delay is measured on game time, which stands still while the engine is paused.
  World::Get().Destroy(object, delaySeconds, Engine::Get().time().now);
}
void DestroyImmediate(Object* object) { World::Get().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { World::Get().DontDestroyOnLoad(object); }

}  // namespace zen
