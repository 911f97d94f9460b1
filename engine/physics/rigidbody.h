// A rigid body moves its object under gravity, forces and contacts. Its
// shape is the first enabled collider on the same object (other colliders
// there follow the object as static shapes; a body without a collider still
// falls but touches nothing).
//
// The physics world runs in fixed steps; `velocity` and `angularVelocity`
// hold the values after the last step, and whatever game code writes into
// them (or into the transform, or with AddForce) takes effect at the next.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zen {

enum class ForceMode {
  Force,           // mass · distance / s², spread over the next frame's steps
  Acceleration,    // distance / s², spread over the next frame's steps, ignores mass
  Impulse,         // mass · distance / s, at once
  VelocityChange,  // distance / s, at once, ignores mass
};

namespace detail {
struct PhysicsEntry;
}

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1;
  float drag = 0;             // linear damping, per second
  float angularDrag = 0.05f;  // angular damping, per second
  bool useGravity = true;
  // Moved only by its transform; pushes dynamic bodies but is not pushed.
  bool isKinematic = false;
  float maxAngularVelocity = 7;  // radians per second
  // Mass-normalised kinetic energy below which the body may fall asleep.
  float sleepThreshold = 0.005f;

  Vec3 velocity;         // world units per second
  Vec3 angularVelocity;  // radians per second about a world axis

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnAttached() override;

 private:
  friend class PhysicsWorld;
  detail::PhysicsEntry* entry_ = nullptr;  // owned by the physics world
  // Applied at the next step.
  Vec3 pendingImpulse_, pendingVelocityChange_, pendingTorqueImpulse_, pendingAngularChange_;
  // Applied during every step of the next frame.
  Vec3 pendingForce_, pendingAcceleration_, pendingTorque_, pendingAngularAcceleration_;
  // What the world last wrote, so that changes made by game code are seen.
  Vec3 syncedVelocity_, syncedAngularVelocity_;
  Vec3 writtenPosition_;
  Quat writtenRotation_;
  bool written_ = false;
  bool sleepRequested_ = false;
  bool wakeRequested_ = false;
};

}  // namespace zen
