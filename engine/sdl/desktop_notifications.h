// Local notifications on the desktop: shown by the desktop's notification
// service through libnotify. The library is loaded when the first
// notification is due, so the game starts and runs on a machine without it,
// without a notification service and without a session bus at all; then
// nothing is shown and one log line says why. The service is asked on a
// thread of its own: a service that is slow to answer never holds a frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/run/notifications.h"

namespace zen {

class DesktopNotificationPresenter final : public NotificationPresenter {
 public:
  // `sessionBus` is the session bus's address, or nullopt when the desktop
  // session has none (then the service is never asked). `iconName` is an
  // icon of the desktop's theme (the game's installed icon).
  DesktopNotificationPresenter(std::string appName, std::string iconName, std::optional<std::string> sessionBus);
  ~DesktopNotificationPresenter() override;

  void Show(const LocalNotification& n) override;
  // Writes what the service answered to the log.
  void Poll() override;

  // The session bus as the desktop announces it: DBUS_SESSION_BUS_ADDRESS,
  // else the per-user bus socket in XDG_RUNTIME_DIR.
  static std::optional<std::string> FindSessionBus();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace zen
