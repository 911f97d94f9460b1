// The reminder that the collect bonus is waiting: one repeating local
// notification (id 1). The desktop has no scheduler of its own here, so the
// schedule is recorded and logged; tests read the record.
#pragma once

#include <string>

namespace zen::notification {

inline constexpr int kReminderId = 1;
inline constexpr const char* kReminderTitle = "Zenvarra";
inline constexpr const char* kReminderText = "Your bonus is ready, click here to collect";

struct Schedule {
  bool scheduled = false;
  long long firstAfterMs = 0;  // also the repeat period
  int calls = 0;
};

// Cancels id 1, then schedules it again: first after `seconds`, then every `seconds`.
void SetNotification(int seconds);
void CancelNotification();
const Schedule& Current();

}  // namespace zen::notification
