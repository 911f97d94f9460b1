// The physics world on Bullet.
//
// Sections:
//   [entries]   what the world keeps per collider and per rigid body
//   [bullet]    the Bullet world, its pair filter and dispatcher
//   [module]    installation, scene changes, settings
//   [sync]      components -> Bullet before every step and query
//   [step]      fixed steps, read-back of bodies
//   [contacts]  contact begin/end from Bullet's manifolds, delivery
//   [queries]   ray casts
//   [pointer]   OnMouseDown / OnMouseUp
#include "engine/physics/physics.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"

namespace zen {

// --- [entries] --------------------------------------------------------------

namespace detail {

// One per collider and one per rigid body. A collider that is the shape of a
// live rigid body has no Bullet object of its own: the body's entry carries
// it. Other colliders are static Bullet objects posed from their transform.
struct PhysicsEntry {
  Collider* collider = nullptr;    // collider entries: the collider; body entries: the shape's collider or null
  Rigidbody* rigidbody = nullptr;  // body entries only
  uint64_t serial = 0;             // creation order, for deterministic ordering

  // Collider entries.
  ColliderGeometry geometry;       // as of the last sync
  bool live = false;
  PhysicsEntry* drivenBy = nullptr;  // the body entry using this collider's shape
  ColliderShape builtShape;
  bool builtAsHull = false;
  uint64_t shapeGeneration = 0;      // bumped whenever `shape` is replaced
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;

  // Body entries.
  std::unique_ptr<btEmptyShape> emptyShape;
  uint64_t builtGeneration = 0;
  const btCollisionShape* builtShapePtr = nullptr;
  bool builtKinematic = false;
  float builtMass = -1;
  Vec3 localOffset;  // from the object's origin to the shape's centre, object axes
  Vec3 velocityBefore;  // at the start of the current step, for impact speeds

  // Either kind.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  bool moved = false;  // posed or added since the last step
  // Where a static collider's Bullet object was last put.
  bool posed = false;
  Vec3 posedAt;
  Quat posedRotation;
  int layer = 0;
  GameObject* owner = nullptr;

  // The entry of the collider whose shape this Bullet object has: the one
  // that contacts and rays report.
  PhysicsEntry* shapeOwner = nullptr;

  bool IsBody() const { return rigidbody != nullptr; }
  btRigidBody* Body() const { return static_cast<btRigidBody*>(object.get()); }
};

}  // namespace detail

using detail::ColliderShape;
using detail::PhysicsEntry;

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())}; }
Quat FromBt(const btQuaternion& q) {
  return Quat{static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())}
      .Normalized();
}

int ClampLayer(int layer) { return layer < 0 || layer > 31 ? 0 : layer; }

// A drag d keeps e^-d of the speed after one second, at any step length.
float DampingFor(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

PhysicsEntry* EntryOf(const btCollisionObject* o) { return static_cast<PhysicsEntry*>(o->getUserPointer()); }

}  // namespace

// --- [bullet] ---------------------------------------------------------------

namespace {

// Pairs of colliders on the same object, or on layers that ignore each other,
// never meet.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const uint32_t* masks) : masks_(masks) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->owner == b->owner) return false;
    return (masks_[a->layer] >> b->layer) & 1u;
  }

 private:
  const uint32_t* masks_;
};

// Bullet skips pairs in which neither object is awake. Colliders without a
// rigid body are never "awake", yet game code moves them, so a pair of two
// of them is tested whenever one has moved (otherwise its last contact
// stands); a sleeping body against a static collider keeps its last contact.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    bool aStatic = a->isStaticObject(), bStatic = b->isStaticObject();
    if (aStatic && bStatic) return EntryOf(a)->moved || EntryOf(b)->moved;
    bool aResting = aStatic || !a->isActive(), bResting = bStatic || !b->isActive();
    return !(aResting && bResting);
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(const uint32_t* masks) : filter(masks) {}

  PairFilter filter;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<Dispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  std::vector<std::unique_ptr<PhysicsEntry>> entries;  // in creation order

  void Erase(const PhysicsEntry* e) {
    auto it = std::lower_bound(entries.begin(), entries.end(), e->serial,
                               [](const std::unique_ptr<PhysicsEntry>& x, uint64_t s) { return x->serial < s; });
    if (it != entries.end() && it->get() == e) entries.erase(it);
  }

  using PairKey = std::pair<uint64_t, uint64_t>;  // the colliders' serials, lower first
  struct ActiveContact {
    PairKey key;
    Ref<Collider> a, b;  // a was made first
    bool trigger = false;
  };
  std::vector<ActiveContact> contacts, nextContacts;  // sorted by key
  // A manifold with touching points, as found after a step.
  struct Touch {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    btPersistentManifold* manifold = nullptr;
    bool swap = false;  // the manifold's body 0 is b
  };
  std::vector<Touch> touching;
  bool readdAll = false;

  // Replaced shapes stay alive until the sync that replaced them is over:
  // a body may still point at one until it is rebuilt.
  struct Retired {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
  };
  std::vector<Retired> retired;
  void Retire(PhysicsEntry& e) {
    retired.push_back({std::move(e.shape), std::move(e.meshArray), std::move(e.meshVertices), std::move(e.meshIndices)});
    e.shape.reset();
    e.meshArray.reset();
    e.meshVertices.clear();
    e.meshIndices.clear();
  }

  void Create() {
    btDefaultCollisionConstructionInfo info;
    // Small pools to start with; Bullet falls back to the heap when they fill.
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<Dispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  }

  void RemoveObject(PhysicsEntry& e) {
    if (e.inWorld && world) {
      if (e.IsBody())
        world->removeRigidBody(e.Body());
      else
        world->removeCollisionObject(e.object.get());
    }
    e.inWorld = false;
  }

  void DropObject(PhysicsEntry& e) {
    RemoveObject(e);
    e.object.reset();
    e.builtShapePtr = nullptr;
    e.builtMass = -1;
  }

  void Destroy() {
    for (auto& e : entries) DropObject(*e);
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
  }
};

// --- [module] ---------------------------------------------------------------

namespace {
// The engine's physics module, found once instead of on every collider call.
struct InstalledWorld {
  PhysicsWorld* world = nullptr;
};
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(layerMasks_)) {
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xffffffffu);
  // Touching surfaces use the average of their materials.
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  impl_->Create();
  impl_->world->setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  if (auto* installed = engine_.FindState<InstalledWorld>(); installed && installed->world == this) installed->world = nullptr;
  for (auto& e : impl_->entries) {
    if (e->collider && !e->IsBody()) e->collider->entry_ = nullptr;
    if (e->rigidbody) e->rigidbody->entry_ = nullptr;
  }
  impl_->Destroy();
  impl_->entries.clear();
}

PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  InstalledWorld& installed = e->State<InstalledWorld>();
  if (!installed.world) installed.world = e->GetModule<PhysicsWorld>();
  return installed.world;
}

PhysicsWorld& PhysicsWorld::Get() {
  if (PhysicsWorld* w = Find()) return *w;
  return InstallPhysics(Engine::Get());
}

PhysicsWorld& InstallPhysics(Engine& engine) {
  if (auto* w = engine.GetModule<PhysicsWorld>()) return *w;
  return *engine.AddModule(std::make_unique<PhysicsWorld>(engine));
}

int PhysicsWorld::ObjectCount() const {
  return impl_->world ? impl_->world->getNumCollisionObjects() : 0;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  impl_->world->setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error(Str("Physics layers run from 0 to 31; ", a, " and ", b, " cannot be paired."));
    return;
  }
  uint32_t ba = 1u << a, bb = 1u << b;
  if (ignore) {
    layerMasks_[a] &= ~bb;
    layerMasks_[b] &= ~ba;
  } else {
    layerMasks_[a] |= bb;
    layerMasks_[b] |= ba;
  }
  // Pairs already found were filtered with the old table.
  impl_->readdAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !((layerMasks_[a] >> b) & 1u);
}

void PhysicsWorld::BeforeSceneChange() {
  // Gravity belongs to a scene; the new scene's builder may set its own.
  gravity_ = Physics::kDefaultGravity;
  impl_->world->setGravity(ToBt(gravity_));
}

void PhysicsWorld::AfterSceneChange(Scene&) {
  // A fresh Bullet world, so that a scene plays out the same whatever ran
  // before it. Objects that survived the change are rebuilt at the next sync.
  ResetWorld();
}

void PhysicsWorld::ResetWorld() {
  impl_->Destroy();
  impl_->Create();
  impl_->world->setGravity(ToBt(gravity_));
  accumulator_ = 0;
  pressed_.reset();
}

void PhysicsWorld::Add(Collider& c) {
  auto e = std::make_unique<PhysicsEntry>();
  e->collider = &c;
  e->shapeOwner = e.get();
  e->serial = nextSerial_++;
  c.entry_ = e.get();
  impl_->entries.push_back(std::move(e));
}

void PhysicsWorld::Add(Rigidbody& rb) {
  auto e = std::make_unique<PhysicsEntry>();
  e->rigidbody = &rb;
  e->serial = nextSerial_++;
  rb.entry_ = e.get();
  impl_->entries.push_back(std::move(e));
}

void PhysicsWorld::Remove(Collider& c) {
  PhysicsEntry* e = c.entry_;
  if (!e) return;
  c.entry_ = nullptr;
  // A body using this collider's shape must let go of it first.
  if (e->drivenBy) {
    impl_->DropObject(*e->drivenBy);
    e->drivenBy->collider = nullptr;
    e->drivenBy->shapeOwner = nullptr;
  }
  std::erase_if(impl_->contacts,
                [&](const Impl::ActiveContact& ac) { return ac.key.first == e->serial || ac.key.second == e->serial; });
  if (pressed_.get() == &c) pressed_.reset();
  impl_->DropObject(*e);
  impl_->Erase(e);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  PhysicsEntry* e = rb.entry_;
  if (!e) return;
  rb.entry_ = nullptr;
  if (e->collider && e->collider->entry_) e->collider->entry_->drivenBy = nullptr;
  impl_->DropObject(*e);
  impl_->Erase(e);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
  if (rb.sleepRequested_) return true;
  if (rb.wakeRequested_) return false;
  PhysicsEntry* e = rb.entry_;
  if (!e || !e->object || !e->inWorld) return false;
  return e->object->getActivationState() == ISLAND_SLEEPING;
}

// --- [sync] -----------------------------------------------------------------

namespace {

// Builds the Bullet shape for a collider's current shape description.
void BuildShape(PhysicsEntry& e, const ColliderShape& s, bool forDynamicBody, const std::string& name) {
  switch (s.kind) {
    case ColliderShape::Kind::None: break;
    case ColliderShape::Kind::Box: {
      Vec3 h{std::max(s.halfExtents.x, 1e-4f), std::max(s.halfExtents.y, 1e-4f), std::max(s.halfExtents.z, 1e-4f)};
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet keeps the margin inside the box, so the surface stays exact;
      // thin boxes need a thin margin.
      box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
      e.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: e.shape = std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f)); break;
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh: {
      const auto& v = *s.vertices;
      const auto& t = *s.triangles;
      if (s.kind == ColliderShape::Kind::TriangleMesh && forDynamicBody) {
        Log::Error(Str("Mesh collider on \"", name,
                       "\" moves with a rigid body but is not convex; it collides as its convex hull."));
      }
      if (s.kind == ColliderShape::Kind::ConvexMesh || forDynamicBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (Vec3 p : v) hull->addPoint(ToBt(Scale(p, s.meshScale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.004f);
        e.shape = std::move(hull);
        break;
      }
      e.meshVertices.reserve(v.size() * 3);
      for (Vec3 p : v) {
        Vec3 q = Scale(p, s.meshScale);
        e.meshVertices.insert(e.meshVertices.end(), {q.x, q.y, q.z});
      }
      e.meshIndices = t;
      btIndexedMesh mesh;
      mesh.m_numTriangles = static_cast<int>(t.size() / 3);
      mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(e.meshIndices.data());
      mesh.m_triangleIndexStride = 3 * sizeof(int);
      mesh.m_numVertices = static_cast<int>(v.size());
      mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(e.meshVertices.data());
      mesh.m_vertexStride = 3 * sizeof(btScalar);
      e.meshArray = std::make_unique<btTriangleIndexVertexArray>();
      e.meshArray->addIndexedMesh(mesh, PHY_INTEGER);
      e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true);
      break;
    }
  }
  e.builtShape = s;
  e.builtAsHull = forDynamicBody && s.kind == ColliderShape::Kind::TriangleMesh;
  e.shapeGeneration += 1;
}

btTransform MakeTransform(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace

void PhysicsWorld::Sync(bool applyForces) {
  Impl& I = *impl_;
  const bool readd = I.readdAll;
  I.readdAll = false;
  AssignBodyShapes();
  SyncColliders(readd);
  SyncBodies(readd, applyForces);
  I.retired.clear();
}

// Which collider gives each live rigid body its shape: its object's first
// live collider.
void PhysicsWorld::AssignBodyShapes() {
  Impl& I = *impl_;
  for (auto& e : I.entries)
    if (!e->IsBody()) e->drivenBy = nullptr;
  for (auto& e : I.entries) {
    if (!e->IsBody()) continue;
    Rigidbody& rb = *e->rigidbody;
    Collider* primary = nullptr;
    if (!rb.gameObject->Destroying() && rb.gameObject->ActiveInHierarchy()) {
      for (Collider* c : rb.gameObject->GetComponents<Collider>())
        if (c->entry_ && c->Live()) {
          primary = c;
          break;
        }
    }
    e->collider = primary;
    e->shapeOwner = primary ? primary->entry_ : nullptr;
    if (primary) primary->entry_->drivenBy = e.get();
  }
}

// Static colliders: shapes rebuilt when their description changes, posed
// from their transforms, added to the world.
void PhysicsWorld::SyncColliders(bool readd) {
  Impl& I = *impl_;
  btDiscreteDynamicsWorld& world = *I.world;
  for (auto& ep : I.entries) {
    PhysicsEntry& e = *ep;
    if (e.IsBody()) continue;
    Collider& c = *e.collider;
    e.live = c.Live();
    if (!e.live) {
      I.RemoveObject(e);
      continue;
    }
    e.geometry = c.Geometry();
    e.owner = c.gameObject;
    // A concave mesh moving with a body collides as its hull.
    const bool hull = e.geometry.shape.kind == ColliderShape::Kind::TriangleMesh && e.drivenBy &&
                      !e.drivenBy->rigidbody->isKinematic;
    if (e.geometry.shape.kind == ColliderShape::Kind::None) {
      if (e.shape) {
        I.RemoveObject(e);
        if (e.drivenBy) I.RemoveObject(*e.drivenBy);
        I.Retire(e);
        e.builtShape = {};
      }
    } else if (!e.shape || !(e.geometry.shape == e.builtShape) || hull != e.builtAsHull) {
      I.RemoveObject(e);
      if (e.drivenBy) I.RemoveObject(*e.drivenBy);
      I.Retire(e);
      BuildShape(e, e.geometry.shape, hull, c.gameObject->name);
    }
    if (e.drivenBy || !e.shape) {
      I.RemoveObject(e);
      continue;
    }
    int layer = ClampLayer(c.gameObject->layer);
    if (!e.object) {
      e.object = std::make_unique<btCollisionObject>();
      e.object->setUserPointer(&e);
      e.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      e.posed = false;
    }
    if (e.object->getCollisionShape() != e.shape.get() || layer != e.layer || readd) {
      I.RemoveObject(e);
      e.object->setCollisionShape(e.shape.get());
      e.layer = layer;
    }
    int flags = btCollisionObject::CF_STATIC_OBJECT | (c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    e.object->setCollisionFlags(flags);
    e.object->setFriction(c.friction);
    e.object->setRestitution(c.bounciness);
    bool moved = !e.posed || e.geometry.position != e.posedAt || !(e.geometry.rotation == e.posedRotation);
    if (moved) {
      e.object->setWorldTransform(MakeTransform(e.geometry.position, e.geometry.rotation));
      e.posedAt = e.geometry.position;
      e.posedRotation = e.geometry.rotation;
      e.posed = true;
    }
    e.moved = e.moved || moved || !e.inWorld;
    if (!e.inWorld) {
      world.addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      e.inWorld = true;
    } else if (moved) {
      world.updateSingleAabb(e.object.get());
    }
  }
}

// Rigid bodies: shape, mass and flags, pose when game code moved the
// object, velocities, and the forces and impulses asked for since the last
// step.
void PhysicsWorld::SyncBodies(bool readd, bool applyForces) {
  Impl& I = *impl_;
  btDiscreteDynamicsWorld& world = *I.world;
  for (auto& ep : I.entries) {
    PhysicsEntry& e = *ep;
    if (!e.IsBody()) continue;
    Rigidbody& rb = *e.rigidbody;
    GameObject& go = *rb.gameObject;
    if (go.Destroying() || !go.ActiveInHierarchy()) {
      // Rebuilt from the component's fields when the object comes back.
      I.DropObject(e);
      continue;
    }
    PhysicsEntry* shapeEntry = e.collider ? e.collider->entry_ : nullptr;
    const btCollisionShape* shape = nullptr;
    uint64_t generation = 0;
    if (shapeEntry && shapeEntry->shape) {
      shape = shapeEntry->shape.get();
      generation = shapeEntry->shapeGeneration;
      e.localOffset = shapeEntry->geometry.rotation.Inverse() * shapeEntry->geometry.offset;
    } else {
      if (!e.emptyShape) e.emptyShape = std::make_unique<btEmptyShape>();
      shape = e.emptyShape.get();
      e.localOffset = {};
    }
    const bool kinematic = rb.isKinematic;
    const float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-6f);
    const int layer = ClampLayer(go.layer);
    e.owner = &go;

    bool created = false;
    if (!e.object) {
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(shape));
      auto body = std::make_unique<btRigidBody>(info);
      body->setUserPointer(&e);
      e.object = std::move(body);
      created = true;
    }
    btRigidBody* body = e.Body();
    if (created || shape != e.builtShapePtr || generation != e.builtGeneration || kinematic != e.builtKinematic ||
        mass != e.builtMass || layer != e.layer || readd) {
      I.RemoveObject(e);
      body->setCollisionShape(const_cast<btCollisionShape*>(shape));
      btVector3 inertia(0, 0, 0);
      if (!kinematic && shape != e.emptyShape.get()) shape->calculateLocalInertia(mass, inertia);
      body->setMassProps(mass, inertia);
      int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
      if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      body->setCollisionFlags(flags);
      body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      // Fast dice must not pass through the table between two steps.
      if (!kinematic && shapeEntry && shapeEntry->shape) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = (hi - lo) * 0.5f;
        float r = static_cast<float>(std::min({ext.x(), ext.y(), ext.z()}));
        body->setCcdMotionThreshold(r * 0.5f);
        body->setCcdSweptSphereRadius(r * 0.4f);
      } else {
        body->setCcdMotionThreshold(0);
      }
      e.builtShapePtr = shape;
      e.builtGeneration = generation;
      e.builtKinematic = kinematic;
      e.builtMass = mass;
      e.layer = layer;
      created = true;  // pose and velocities are written afresh below
    }
    Collider* col = e.collider;
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE) |
                            (col && col->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    body->setFriction(col ? col->friction : 0.6f);
    body->setRestitution(col ? col->bounciness : 0.0f);
    body->setDamping(DampingFor(rb.drag), DampingFor(rb.angularDrag));
    float sleepSpeed = std::sqrt(2.0f * std::max(rb.sleepThreshold, 0.0f));
    body->setSleepingThresholds(sleepSpeed, sleepSpeed);

    // Pose: kinematic bodies follow the transform; dynamic ones are moved
    // only when game code has moved the object since the last step.
    Vec3 pos = go.transform.Position();
    Quat rot = go.transform.Rotation().Normalized();
    bool teleport = kinematic || created || !rb.written_ || pos != rb.writtenPosition_ || rot != rb.writtenRotation_;
    if (teleport) {
      btTransform t = MakeTransform(pos + rot * e.localOffset, rot);
      body->setWorldTransform(t);
      if (!kinematic || created) body->setInterpolationWorldTransform(t);
      if (!kinematic) body->activate(true);
      rb.writtenPosition_ = pos;
      rb.writtenRotation_ = rot;
      rb.written_ = true;
    }

    if (!e.inWorld) {
      world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      e.inWorld = true;
    }
    // Gravity after adding: adding a body gives it the world's gravity.
    if (rb.useGravity && !kinematic) {
      body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(world.getGravity());
    } else {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }

    if (!kinematic) {
      if (created || rb.velocity != rb.syncedVelocity_) {
        body->setLinearVelocity(ToBt(rb.velocity));
        if (rb.velocity != Vec3{}) body->activate(true);
      }
      if (created || rb.angularVelocity != rb.syncedAngularVelocity_) {
        body->setAngularVelocity(ToBt(rb.angularVelocity));
        if (rb.angularVelocity != Vec3{}) body->activate(true);
      }
      rb.syncedVelocity_ = rb.velocity;
      rb.syncedAngularVelocity_ = rb.angularVelocity;
    }

    if (applyForces && !kinematic) {
      if (rb.wakeRequested_) body->activate(true);
      body->applyCentralImpulse(ToBt(rb.pendingImpulse_));
      body->setLinearVelocity(body->getLinearVelocity() + ToBt(rb.pendingVelocityChange_));
      body->applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
      body->setAngularVelocity(body->getAngularVelocity() + ToBt(rb.pendingAngularChange_));
      rb.pendingImpulse_ = rb.pendingVelocityChange_ = rb.pendingTorqueImpulse_ = rb.pendingAngularChange_ = {};
      // Continuous forces act in every step of the frame (Bullet clears them
      // after each step).
      body->applyCentralForce(ToBt(rb.pendingForce_ + rb.pendingAcceleration_ * mass));
      btVector3 angAcc = ToBt(rb.pendingAngularAcceleration_);
      btVector3 torque = ToBt(rb.pendingTorque_);
      if (!angAcc.isZero()) torque += body->getInvInertiaTensorWorld().inverse() * angAcc;
      body->applyTorque(torque);
      rb.wakeRequested_ = false;
      if (rb.sleepRequested_) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
        rb.sleepRequested_ = false;
      }
    }
    if (!kinematic && rb.maxAngularVelocity > 0) {
      btVector3 w = body->getAngularVelocity();
      if (w.length() > rb.maxAngularVelocity) body->setAngularVelocity(w * (rb.maxAngularVelocity / w.length()));
    }
    if (teleport) world.updateSingleAabb(body);
    e.velocityBefore = kinematic ? rb.velocity : FromBt(body->getLinearVelocity());
  }
}

// --- [step] -----------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) { Simulate(dt); }

void PhysicsWorld::Simulate(float dt) {
  if (!(dt > 0)) return;
  const double h = kFixedTimeStep;
  accumulator_ += std::min(dt, kMaxFrameTime);
  int n = static_cast<int>(std::floor(accumulator_ / h + 1e-6));
  if (n <= 0) return;
  accumulator_ = std::max(0.0, accumulator_ - n * h);
  for (int i = 0; i < n; ++i) FixedStep();
  // Continuous forces were spread over this frame's steps; they are used up.
  for (auto& e : impl_->entries)
    if (e->IsBody()) {
      Rigidbody& rb = *e->rigidbody;
      rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = {};
    }
}

void PhysicsWorld::FixedStep() {
  Sync(true);
  impl_->world->stepSimulation(kFixedTimeStep, 0, kFixedTimeStep);
  ++steps_;
  for (auto& e : impl_->entries) e->moved = false;
  ReadBack();
  ReportContacts();
}

void PhysicsWorld::ReadBack() {
  btDiscreteDynamicsWorld& world = *impl_->world;
  for (auto& ep : impl_->entries) {
    PhysicsEntry& e = *ep;
    if (!e.IsBody() || !e.inWorld) continue;
    Rigidbody& rb = *e.rigidbody;
    btRigidBody* body = e.Body();
    if (!rb.isKinematic) {
      if (rb.maxAngularVelocity > 0) {
        btVector3 w = body->getAngularVelocity();
        if (w.length() > rb.maxAngularVelocity) body->setAngularVelocity(w * (rb.maxAngularVelocity / w.length()));
      }
      const btTransform& t = body->getWorldTransform();
      Quat rot = FromBt(t.getRotation());
      Vec3 pos = FromBt(t.getOrigin()) - rot * e.localOffset;
      Transform& tr = rb.gameObject->transform;
      tr.SetPosition(pos);
      tr.SetRotation(rot);
      rb.writtenPosition_ = tr.Position();
      rb.writtenRotation_ = tr.Rotation().Normalized();
      rb.written_ = true;
      // Bullet computes bounds before it moves bodies; queries between
      // steps need them where the body now is.
      world.updateSingleAabb(body);
    }
    rb.velocity = rb.syncedVelocity_ = FromBt(body->getLinearVelocity());
    rb.angularVelocity = rb.syncedAngularVelocity_ = FromBt(body->getAngularVelocity());
  }
}

// --- [contacts] -------------------------------------------------------------

namespace {

struct PendingContact {
  Ref<Collider> a, b;
  bool trigger = false;
  bool begins = false;
  std::vector<ContactPoint> points;  // normals point towards a
  Vec3 va, vb;                       // the bodies' velocities as the contact began or ended
};

void Send(Collider& receiver, const Ref<Collider>& otherRef, const PendingContact& ev, bool flip) {
  GameObject* g = receiver.gameObject;
  if (g->Destroying() || !g->ActiveInHierarchy()) return;
  std::vector<Ref<Behaviour>> targets;
  for (auto& comp : g->Components())
    if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
  Collision collision;
  if (!ev.trigger) {
    Collider* other = otherRef.get();
    collision.collider = other;
    collision.gameObject = other->gameObject;
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity = flip ? ev.vb - ev.va : ev.va - ev.vb;
    collision.contacts = ev.points;
    if (flip)
      for (auto& p : collision.contacts) p.normal = -p.normal;
  }
  for (auto& ref : targets) {
    Collider* other = otherRef.get();
    if (!other) return;
    Behaviour* b = ref.get();
    if (!b || !b->WasAwoken() || !b->IsActiveAndEnabled()) continue;
    if (ev.trigger) {
      if (ev.begins)
        b->OnTriggerEnter(*other);
      else
        b->OnTriggerExit(*other);
    } else {
      if (ev.begins)
        b->OnCollisionEnter(collision);
      else
        b->OnCollisionExit(collision);
    }
  }
}

}  // namespace

void PhysicsWorld::ReportContacts() {
  Impl& I = *impl_;
  // Every manifold with a touching point, keyed by the pair's creation order.
  auto& touching = I.touching;
  touching.clear();
  btDispatcher& d = *I.dispatcher;
  const int manifolds = d.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    bool touches = false;
    for (int j = 0; j < n && !touches; ++j) touches = m->getContactPoint(j).getDistance() < kContactOffset;
    if (!touches) continue;
    PhysicsEntry* e0 = EntryOf(m->getBody0());
    PhysicsEntry* e1 = EntryOf(m->getBody1());
    if (!e0 || !e1 || !e0->shapeOwner || !e1->shapeOwner) continue;
    PhysicsEntry* s0 = e0->shapeOwner;
    PhysicsEntry* s1 = e1->shapeOwner;
    const bool swap = s0->serial > s1->serial;
    Impl::Touch t;
    t.key = swap ? Impl::PairKey{s1->serial, s0->serial} : Impl::PairKey{s0->serial, s1->serial};
    t.a = swap ? s1->collider : s0->collider;
    t.b = swap ? s0->collider : s1->collider;
    t.manifold = m;
    t.swap = swap;
    touching.push_back(t);
  }
  std::stable_sort(touching.begin(), touching.end(),
                   [](const Impl::Touch& x, const Impl::Touch& y) { return x.key < y.key; });

  // Impact speeds are those before the step resolved the contact.
  auto velocity = [](Collider* c, bool before) {
    Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
    if (!rb) return Vec3{};
    return before && rb->entry_ ? rb->entry_->velocityBefore : rb->velocity;
  };
  std::vector<PendingContact> ends, begins;
  auto end = [&](Impl::ActiveContact& old) {
    PendingContact ev;
    ev.a = std::move(old.a);
    ev.b = std::move(old.b);
    ev.trigger = old.trigger;
    ev.va = velocity(ev.a.get(), false);
    ev.vb = velocity(ev.b.get(), false);
    ends.push_back(std::move(ev));
  };
  auto begin = [&](size_t first, size_t last, bool trigger) {
    const Impl::Touch& t = touching[first];
    PendingContact ev;
    ev.a = t.a;
    ev.b = t.b;
    ev.trigger = trigger;
    ev.begins = true;
    ev.va = velocity(t.a, true);
    ev.vb = velocity(t.b, true);
    if (!trigger) {
      for (size_t k = first; k < last; ++k) {
        btPersistentManifold* m = touching[k].manifold;
        for (int j = 0; j < m->getNumContacts(); ++j) {
          const btManifoldPoint& p = m->getContactPoint(j);
          if (p.getDistance() >= kContactOffset) continue;
          ContactPoint cp;
          cp.point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
          // Bullet's normal points from body 1 towards body 0.
          Vec3 n0 = FromBt(p.m_normalWorldOnB);
          cp.normal = touching[k].swap ? -n0 : n0;
          cp.separation = static_cast<float>(p.getDistance());
          ev.points.push_back(cp);
        }
      }
    }
    begins.push_back(std::move(ev));
    return Impl::ActiveContact{t.key, t.a, t.b, trigger};
  };

  // Merge the sorted lists: pairs only in the old one ended, pairs only in
  // the new one began.
  auto& old = I.contacts;
  auto& next = I.nextContacts;
  next.clear();
  size_t i = 0, k = 0;
  while (i < old.size() || k < touching.size()) {
    size_t last = k;
    while (last < touching.size() && touching[last].key == touching[k].key) ++last;
    if (k >= touching.size() || (i < old.size() && old[i].key < touching[k].key)) {
      end(old[i++]);
      continue;
    }
    const Impl::Touch& t = touching[k];
    const bool trigger = t.a->isTrigger || t.b->isTrigger;
    if (i >= old.size() || touching[k].key < old[i].key) {
      next.push_back(begin(k, last, trigger));
    } else if (old[i].trigger == trigger) {
      next.push_back(std::move(old[i++]));
    } else {
      end(old[i++]);
      next.push_back(begin(k, last, trigger));
    }
    k = last;
  }
  std::swap(old, next);
  next.clear();

  // Callbacks may destroy, deactivate or move anything; each delivery checks
  // that both colliders still exist.
  for (auto* list : {&ends, &begins}) {
    for (const PendingContact& ev : *list) {
      if (Collider* a = ev.a.get(); a && ev.b) Send(*a, ev.b, ev, false);
      if (Collider* b = ev.b.get(); b && ev.a) Send(*b, ev.a, ev, true);
    }
  }
}

// --- [queries] --------------------------------------------------------------

namespace {

struct RayCull final : btBroadphaseRayCallback {
  const Ray* ray = nullptr;
  float best = 0;
  uint64_t bestSerial = 0;
  std::optional<RaycastHit> hit;
  int layerMask = 0;
  bool hitTriggers = true;

  bool process(const btBroadphaseProxy* proxy) override {
    auto* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!e || !e->shapeOwner) return true;
    PhysicsEntry& ce = *e->shapeOwner;
    Collider* c = ce.collider;
    if (!ce.live || !((layerMask >> ClampLayer(c->gameObject->layer)) & 1)) return true;
    if (c->isTrigger && !hitTriggers) return true;
    auto h = detail::RaycastShape(ce.geometry, *ray, best);
    if (!h) return true;
    // Equal distances go to the collider made first, whatever the tree's order.
    if (hit && h->distance >= best - 1e-6f && ce.serial > bestSerial) return true;
    best = h->distance;
    bestSerial = ce.serial;
    h->collider = c;
    h->gameObject = c->gameObject;
    h->rigidbody = c->attachedRigidbody();
    hit = h;
    return true;
  }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
  if (!(maxDistance > 0)) return std::nullopt;
  Vec3 dir = ray.direction.Normalized();
  if (dir == Vec3{}) return std::nullopt;
  Sync(false);
  if (impl_->world->getNumCollisionObjects() == 0) return std::nullopt;
  // An endless ray ends just past everything there is.
  btVector3 lo, hi;
  impl_->broadphase->getBroadphaseAabb(lo, hi);
  float reach = 0;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{static_cast<float>((i & 1) ? hi.x() : lo.x()), static_cast<float>((i & 2) ? hi.y() : lo.y()),
                static_cast<float>((i & 4) ? hi.z() : lo.z())};
    reach = std::max(reach, Distance(corner, ray.origin));
  }
  float length = std::min(maxDistance, reach + 1.0f);

  Ray r{ray.origin, dir};
  RayCull cull;
  cull.ray = &r;
  cull.best = length;
  cull.layerMask = layerMask;
  cull.hitTriggers = triggers == QueryTriggerInteraction::Collide;
  btVector3 from = ToBt(r.origin), to = ToBt(r.GetPoint(length));
  btVector3 d = ToBt(dir);
  for (int i = 0; i < 3; ++i) {
    cull.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
    cull.m_signs[i] = cull.m_rayDirectionInverse[i] < 0;
  }
  cull.m_lambda_max = d.dot(to - from);
  impl_->broadphase->rayTest(from, to, cull);
  return cull.hit;
}

// --- [pointer] --------------------------------------------------------------

namespace {

enum class MouseEvent { Down, Up, Enter, Exit };

void SendMouse(GameObject& g, MouseEvent what) {
  if (g.Destroying() || !g.ActiveInHierarchy()) return;
  std::vector<Ref<Behaviour>> targets;
  for (auto& comp : g.Components())
    if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
  for (auto& ref : targets) {
    Behaviour* b = ref.get();
    if (!b || !b->WasAwoken() || !b->IsActiveAndEnabled()) continue;
    switch (what) {
      case MouseEvent::Down: b->OnMouseDown(); break;
      case MouseEvent::Up: b->OnMouseUp(); break;
      case MouseEvent::Enter: b->OnMouseEnter(); break;
      case MouseEvent::Exit: b->OnMouseExit(); break;
    }
  }
}

}  // namespace

void PhysicsWorld::PointerEvents() {
  InputState& in = engine_.input();
  auto under = [&]() -> std::optional<RaycastHit> {
    Camera* cam = Camera::Main();
    if (!cam) return std::nullopt;
    Ray ray = cam->ScreenPointToRay(Input::MousePosition());
    return Raycast(ray, cam->farClipPlane, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide);
  };
  // Hover first, so a press lands on an object already entered. Asked every
  // frame: objects move, show and hide under a resting pointer too.
  Collider* over = nullptr;
  if (in.PointerHovering()) {
    if (auto hit = under()) over = hit->collider;
  }
  if (over != hovered_.get()) {
    Ref<Collider> left = hovered_;
    hovered_ = over;
    if (Collider* c = left.get()) SendMouse(*c->gameObject, MouseEvent::Exit);
    if (Collider* c = hovered_.get(); c && c == over) SendMouse(*c->gameObject, MouseEvent::Enter);
  }
  if (in.MouseButtonDown()) {
    pressed_.reset();
    if (auto hit = under()) {
      pressed_ = hit->collider;
      SendMouse(*hit->gameObject, MouseEvent::Down);
    }
  }
  if (in.MouseButtonUp()) {
    Ref<Collider> released = pressed_;
    pressed_.reset();
    if (Collider* c = released.get()) SendMouse(*c->gameObject, MouseEvent::Up);
  }
}

// --- Physics facade -----------------------------------------------------------

Vec3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics::SetGravity(Vec3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
void Physics::RestoreGravity() { PhysicsWorld::Get().SetGravity(kDefaultGravity); }

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }

}  // namespace zen
