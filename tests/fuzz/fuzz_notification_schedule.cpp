// The local-notification schedule file: any text reads as the lines that are
// sound (each bad one named), and what is read writes back as a file that
// reads the same with no complaint.
#include "engine/run/notifications.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> problems;
  auto schedule = zen::ParseNotificationSchedule(zen::fuzz::Text(data, size), problems);
  std::vector<std::string> again;
  auto back = zen::ParseNotificationSchedule(zen::FormatNotificationSchedule(schedule), again);
  zen::fuzz::Require(again.empty(), "a written schedule reads without problems");
  zen::fuzz::Require(back.size() == schedule.size(), "a written schedule keeps every notification");
  for (size_t i = 0; i < back.size(); ++i) {
    const auto &a = schedule[i], &b = back[i];
    zen::fuzz::Require(a.dueUtcMicros == b.dueUtcMicros && a.periodMs == b.periodMs &&
                           a.notification.id == b.notification.id && a.notification.colour == b.notification.colour &&
                           a.notification.sound == b.notification.sound && a.notification.vibrate == b.notification.vibrate &&
                           a.notification.lights == b.notification.lights && a.notification.title == b.notification.title &&
                           a.notification.text == b.notification.text && a.notification.largeIcon == b.notification.largeIcon,
                       "a written notification reads back the same");
  }
  return 0;
}
