#include "game/profile/notification.h"

#include "engine/core/engine.h"

namespace zen::notification {

namespace {
Schedule& State() { return Engine::Get().State<Schedule>(); }
}  // namespace

void SetNotification(int seconds) {
  CancelNotification();
  Schedule& s = State();
  s.scheduled = true;
  s.firstAfterMs = static_cast<long long>(seconds) * 1000;
  s.calls += 1;
}

void CancelNotification() { State().scheduled = false; }

const Schedule& Current() { return State(); }

}  // namespace zen::notification
