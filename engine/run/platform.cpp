#include "engine/run/platform.h"

#include "engine/core/log.h"

namespace zen {

namespace {
Platform::UrlOpener& Opener() {
  static Platform::UrlOpener opener;
  return opener;
}
struct ScreenState {
  bool keepOn = false;
  Platform::ScreenSaverControl control;
};
ScreenState& Screen() {
  static ScreenState state;
  return state;
}
}  // namespace

bool Platform::OpenURL(std::string_view url) {
  std::string u(url);
  if (Opener()) return Opener()(u);
  Log::Info("No browser in this build; not opened: " + u);
  return false;
}

void Platform::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

void Platform::SetKeepScreenOn(bool on) {
  Screen().keepOn = on;
  if (Screen().control) Screen().control(on);
}

bool Platform::KeepScreenOn() { return Screen().keepOn; }

void Platform::SetScreenSaverControl(ScreenSaverControl control) {
  Screen().control = std::move(control);
  if (Screen().control) Screen().control(Screen().keepOn);
}

}  // namespace zen
