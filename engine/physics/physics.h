// The physics world: a Bullet world for the loaded scene that keeps the
// colliders and rigid bodies, steps them in fixed steps, reports contacts to
// behaviours and answers ray casts; and the pointer events on colliders.
//
// Frame: the engine calls PhysicsStep once per frame (after Start, before
// the pointer events and Update). The frame time is cut into fixed steps of
// kFixedTimeStep; the rest carries over to the next frame, so the result
// depends only on the total time, not on the frame rate. After every fixed
// step, contacts that began or ended are delivered: ends first, then
// beginnings, each ordered by the colliders' creation order, each to the
// lower-ordered collider's object first and then to the other, to every
// enabled behaviour there. A contact ends when the shapes part, or when
// either collider is disabled or its object deactivated; a destroyed
// collider's contacts end without a report.
//
// Every scene starts with a fresh world and the default gravity (set in the
// scene builder or later to change it). The layer collision table is kept
// across scenes.
//
// The world installs itself on first use (the first collider, rigid body or
// query). The game installs it up front with InstallPhysics: a module added
// while the engine walks its modules (say, from another module's hook)
// would not be safe.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace zen {

enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
 public:
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // Gravity of the loaded scene's world.
  static Vec3 Gravity();
  static void SetGravity(Vec3 gravity);
  // Back to kDefaultGravity.
  static void RestoreGravity();

  // The nearest collider on a layer in `layerMask` that the ray meets within
  // `maxDistance`; rays that start inside a box or sphere do not hit it.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           int layerMask = kDefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // Colliders on these two layers (0..31) neither touch nor report contacts.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

class PhysicsWorld final : public EngineModule {
 public:
  static constexpr float kFixedTimeStep = 1.0f / 120.0f;
  // A frame longer than this is simulated as this long (the game slows down
  // rather than spending ever longer on catching up).
  static constexpr float kMaxFrameTime = 0.1f;
  // Shapes closer than this count as touching.
  static constexpr float kContactOffset = 0.01f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The current engine's world, installed on first use.
  static PhysicsWorld& Get();
  // The current engine's world if it has one.
  static PhysicsWorld* Find();

  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers);
  // Runs `dt` seconds of simulation (whole fixed steps; the rest carries over).
  void Simulate(float dt);

  // Fixed steps run so far, and colliders/bodies now in the Bullet world.
  int64_t StepCount() const { return steps_; }
  int ObjectCount() const;

  // Engine hooks.
  void BeforeSceneChange() override;
  void AfterSceneChange(Scene& scene) override;
  void PhysicsStep(float dt) override;
  void PointerEvents() override;

  // Called by colliders and rigid bodies.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  bool IsSleeping(const Rigidbody& rb) const;

 private:
  struct Impl;
  void ResetWorld();
  // Components -> Bullet, in three steps: which collider shapes each body,
  // the static colliders, then the bodies (forces too when asked).
  void Sync(bool applyForces);
  void AssignBodyShapes();
  void SyncColliders(bool readd);
  void SyncBodies(bool readd, bool applyForces);
  void FixedStep();
  void ReadBack();
  void ReportContacts();

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_ = Physics::kDefaultGravity;
  uint32_t layerMasks_[32];
  double accumulator_ = 0;
  int64_t steps_ = 0;
  uint64_t nextSerial_ = 1;
  Ref<Collider> pressed_;
  Ref<Collider> hovered_;
};

// Installs the physics world on an engine (once; later calls return it).
PhysicsWorld& InstallPhysics(Engine& engine);

}  // namespace zen
