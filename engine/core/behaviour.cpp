/*
 * Connects a behaviour's enabled flag and routines to the world and the routine scheduler of the
 * current engine.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace zen {

Behaviour::~Behaviour() {
  // Current() is null when no engine exists, and there is then nothing to unregister from.
  if (Engine* e = Engine::Current()) {
    e->routines().StopAll(this);
    e->world().Unregister({}, *this);
  }
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Get().OnEnabledChanged({}, *this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && gameObject->ActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // Only the object's state counts: a disabled behaviour on an active object can still start
  // routines.
  if (!gameObject->ActiveInHierarchy()) {
    Log::Error(Str("A timed sequence cannot start on \"", gameObject->name, "\": the object is inactive."));
    return {};
  }
  return Engine::Get().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { Engine::Get().routines().Stop(handle); }

void Behaviour::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

}  // namespace zen
