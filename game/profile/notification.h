// The reminder that the collect bonus is waiting: one repeating local
// notification (id 1), handed to the platform's local notifications (on the
// desktop, the desktop's notification service; the schedule is kept in the
// data folder, so a reminder due while the game was closed is shown at the
// next start). The calls are also counted here for the tests.
#pragma once

#include <cstdint>
#include <string>

#include "engine/run/notifications.h"

namespace zen::notification {

inline constexpr int kReminderId = 1;
inline constexpr const char* kReminderTitle = "Zenvarra";
inline constexpr const char* kReminderText = "Your bonus is ready, click here to collect";
inline constexpr uint32_t kReminderColour = 0xff4444ff;  // red 255, green 68, blue 68, alpha 255
inline constexpr const char* kReminderIcon = "app_icon";

struct Schedule {
  bool scheduled = false;
  long long firstAfterMs = 0;  // also the repeat period
  int calls = 0;
};

// The reminder as the platform shows it: title, text, colour, sound,
// vibration, lights and the large icon.
LocalNotification Reminder();

// Cancels id 1, then schedules it again: first after `seconds`, then every `seconds`.
void SetNotification(int seconds);
void CancelNotification();
const Schedule& Current();

}  // namespace zen::notification
