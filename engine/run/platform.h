// The platform's services that the game asks for by name, per engine. A backend installs
// the real ones (a window build opens the system browser); without one, each
// request is written to the log, so headless runs and tests stay quiet and
// can see what was asked.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zen {

class Platform {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;

  // Opens a web page in the system browser. False when it could not.
  static bool OpenURL(std::string_view url);
  // Replaces the opener; an empty one restores the logging default.
  static void SetUrlOpener(UrlOpener opener);

  // Keeps the display from dimming and the screen saver from starting while
  // the game is played. Without a backend only the wish is kept.
  using ScreenSaverControl = std::function<void(bool keepScreenOn)>;
  static void SetKeepScreenOn(bool on);
  static bool KeepScreenOn();
  // Installs what carries the wish out (the window); applies the current one.
  static void SetScreenSaverControl(ScreenSaverControl control);

  // The desktop window fills the screen. The window installs what carries
  // it out, with the state it opened in; without one (headless, a phone)
  // only the wish is kept. A change the window cannot make leaves it as it
  // was.
  using FullscreenControl = std::function<bool(bool fullscreen)>;
  static void SetFullscreen(bool on);
  static bool Fullscreen();
  static void SetFullscreenControl(FullscreenControl control, bool fullscreenNow);

  // Whether the internet can be reached, as last found: kept current by the
  // reachability probe when one is installed (engine/run/reachability.h),
  // set directly by tests. True until something says otherwise.
  static bool InternetReachable();
  static void SetInternetReachable(bool reachable);
};

}  // namespace zen
