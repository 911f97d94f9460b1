// Local notifications: messages the platform shows the player at a set time,
// also while the game is closed. The schedule (repeating notifications by id)
// is kept in the data folder, in "notifications.txt", so that one that fell
// due while the game was not running is shown once at the next start. What
// shows a notification is a presenter: the desktop's notification service in
// the window build, a logging default otherwise, a recording fake in tests.
//
//   LocalNotifications::ScheduleRepeating(n, 86400'000, 86400'000);
//   LocalNotifications::Cancel(n.id);
//
// Due notifications are shown at the start of a frame (and before a schedule
// replaces them), from the engine's wall clock, so a test moves a FakeClock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace zen {

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string text;
  uint32_t colour = 0xffffffff;  // 0xRRGGBBAA, an accent where the platform has one
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string largeIcon;  // an icon name the platform knows, or empty
};

struct ScheduledNotification {
  LocalNotification notification;
  int64_t dueUtcMicros = 0;  // the next time it is shown
  int64_t periodMs = 0;      // then again every period; 0: once
};

// Shows a notification now. Show must return at once: a presenter that talks
// to a service does so off the frame and reports what happened in Poll, which
// the engine calls at the start of every frame.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  virtual void Show(const LocalNotification& n) = 0;
  virtual void Poll() {}
};

// Keeps every shown notification, for tests.
class RecordingNotificationPresenter final : public NotificationPresenter {
 public:
  void Show(const LocalNotification& n) override { shown.push_back(n); }
  std::vector<LocalNotification> shown;
};

class LocalNotifications {
 public:
  // Replaces notification `id` (cancelling the old one): shown first after
  // `firstAfterMs`, then every `periodMs` (0: once).
  static void ScheduleRepeating(const LocalNotification& n, int64_t firstAfterMs, int64_t periodMs);
  static void Cancel(int id);
  static std::optional<ScheduledNotification> Find(int id);
  // Installs what shows them; null restores the logging default. The
  // presenter's Poll runs each frame from then on.
  static void SetPresenter(std::unique_ptr<NotificationPresenter> presenter);
  static NotificationPresenter* Presenter();
  // Reads the stored schedule now (the runner does this at start-up, so a
  // notification that fell due while the game was closed is shown with the
  // first frame).
  static void Load(Engine& engine);
  // Shows what is due now and hears the presenter: each frame does this,
  // and so does a paused game (a minimised window), as a phone shows a
  // reminder while its game is in the background.
  static void Poll(Engine& engine);
};

// The schedule file's text, one notification a line:
//   id <TAB> due (µs since 1970, UTC) <TAB> period (ms) <TAB> colour (RRGGBBAA)
//   <TAB> flags (s, v, l or -) <TAB> large icon <TAB> title <TAB> text
// Lines starting with '#' and empty lines are skipped.
std::string FormatNotificationSchedule(const std::vector<ScheduledNotification>& schedule);
// Every line that reads well is kept; each bad one is dropped and named in
// `problems` as "line N: reason".
std::vector<ScheduledNotification> ParseNotificationSchedule(std::string_view text,
                                                             std::vector<std::string>& problems);

}  // namespace zen
