// Shared by the physics tests: objects with colliders, and a behaviour that
// writes the contacts and pointer events it hears into a journal.
#pragma once

#include <functional>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/test_support.h"

namespace zen::test {

// Position and rotation are local to the parent when one is given. The size goes to the collider
// and leaves the scale at its default, so a test that later scales the object multiplies the two:
// size 1 at scale 3 is 3 units wide.
inline GameObject* MakeBox(const std::string& name, Vec3 position, Vec3 size, Quat rotation = {},
                           GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = position;
  g->transform.localRotation = rotation;
  g->AddComponentWith<BoxCollider>([&](BoxCollider& b) { b.size = size; });
  return g;
}

inline GameObject* MakeSphere(const std::string& name, Vec3 position, float radius) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = position;
  g->AddComponentWith<SphereCollider>([&](SphereCollider& s) { s.radius = radius; });
  return g;
}

// Writes "<id> <event> <other>" lines; hooks run after the line is written.
class ContactProbe : public Behaviour {
 public:
  // Not owned. While it is null the probe writes nothing, but its hooks still run.
  Journal* journal = nullptr;
  std::string id;
  // Shared by trigger and collision enters; exits have no hook.
  std::function<void(ContactProbe&, Collider&)> onEnter;
  Collision lastCollision;  // copy of the last collision heard

  // The line is written first because it reads the other object's name, and the hook may destroy
  // that object.
  void OnTriggerEnter(Collider& other) override {
    Note("trigger+", other);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit(Collider& other) override { Note("trigger-", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastCollision = c;
    Note("collision+", *c.collider);
    if (onEnter) onEnter(*this, *c.collider);
  }
  // Replaces the record of the enter, so a test must read the impact before the contact ends.
  void OnCollisionExit(const Collision& c) override {
    lastCollision = c;
    Note("collision-", *c.collider);
  }
  void OnMouseDown() override { Add(id + " down"); }
  void OnMouseUp() override { Add(id + " up"); }
  void OnMouseEnter() override { Add(id + " enter"); }
  void OnMouseExit() override { Add(id + " exit"); }

 private:
  // The other side appears under its object name, even if its own probe was given a different id.
  void Note(const char* what, Collider& other) { Add(id + " " + what + " " + other.gameObject->name); }
  void Add(std::string line) {
    if (journal) journal->Add(std::move(line));
  }
};

// Probes given the same journal write into one list, which lets tests check the order of calls
// across objects. An empty id falls back to the object's name.
inline ContactProbe* Listen(GameObject* g, Journal& j, std::string id = {}) {
  auto* p = g->AddComponent<ContactProbe>();
  p->journal = &j;
  p->id = id.empty() ? g->name : id;
  return p;
}

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << a << " vs " << b;
  EXPECT_NEAR(a.y, b.y, eps) << a << " vs " << b;
  EXPECT_NEAR(a.z, b.z, eps) << a << " vs " << b;
}

}  // namespace zen::test
