/*
 * Keeps a single reminder by cancelling and rescheduling under one fixed id, and mirrors the
 * request in a Schedule record held by the engine.
 */
#include "game/profile/notification.h"

#include "engine/core/engine.h"

namespace zen::notification {

namespace {
Schedule& State() { return Engine::Get().State<Schedule>(); }
}  // namespace

LocalNotification Reminder() {
  LocalNotification n;
  n.id = kReminderId;
  n.title = kReminderTitle;
  n.text = kReminderText;
  n.colour = kReminderColour;
  n.sound = n.vibrate = n.lights = true;
  n.largeIcon = kReminderIcon;
  return n;
}

void SetNotification(int seconds) {
  // Must come first, since it clears the flag set just below.
  CancelNotification();
  Schedule& s = State();
  s.scheduled = true;
  // Widened before multiplying: 3,000,000 seconds is 3,000,000,000 ms, beyond a 32-bit int.
  s.firstAfterMs = static_cast<long long>(seconds) * 1000;
  s.calls += 1;
  LocalNotifications::ScheduleRepeating(Reminder(), s.firstAfterMs, s.firstAfterMs);
}

void CancelNotification() {
  State().scheduled = false;
  LocalNotifications::Cancel(kReminderId);
}

const Schedule& Current() { return State(); }

}  // namespace zen::notification
