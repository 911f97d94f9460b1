/*
 * Ties a body to the physics world and queues what game code asks of it. Forces and torques are
 * only summed here, one total per mode, so several calls before a step add up. Sleep and WakeUp
 * set one flag and clear the other, so the later of the two calls wins.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics.h"

namespace zen {

Rigidbody::~Rigidbody() {
  // Uses Find rather than Get, because Get would install a new world just to remove a body from
  // it.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Remove(*this);
}

void Rigidbody::OnAttached() { PhysicsWorld::Get().Add(*this); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
  wakeRequested_ = true;
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingAngularChange_ += torque; break;
  }
  wakeRequested_ = true;
}

bool Rigidbody::IsSleeping() const {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->IsSleeping(*this);
}

void Rigidbody::Sleep() {
  sleepRequested_ = true;
  wakeRequested_ = false;
}

void Rigidbody::WakeUp() {
  wakeRequested_ = true;
  sleepRequested_ = false;
}

}  // namespace zen
