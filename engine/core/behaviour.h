// Behaviours: components with an enabled flag and the engine callbacks.
//
// Lifecycle: Awake (at once when added to an active object, or when the
// object first becomes active; after the whole object is built when added
// during a scene build or Instantiate), OnEnable, Start (before the first
// Update), then every frame Update, LateUpdate and OnGUI; OnDisable and
// OnDestroy at the end.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace zen {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  // A mouse pointer came over the object's collider / left it (nothing for
  // touches).
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}

  // Runs the routine at once up to its first wait; the routine then belongs
  // to this behaviour. An inactive object cannot start routines.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  bool WasAwoken() const { return awoken_; }
  bool WasStarted() const { return started_; }

 private:
  friend class World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable sent and OnDisable not yet
  bool destroyNotified_ = false;
  bool registered_ = false;
  bool pendingStart_ = false;
  int64_t registryIndex_ = -1;
};

}  // namespace zen
