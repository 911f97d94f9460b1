/*
 * Keeps what the platform can do for the game in one Hooks record per engine, stored in the
 * engine's state and reached through Current(). Backends put callbacks into it, and the game's
 * calls run them when they are there. With no current engine the setters do nothing and the
 * getters give their defaults: screen not kept on, not fullscreen, internet reachable.
 */
#include "engine/run/platform.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zen {

namespace {
// The current engine's hooks; outside an engine there are none.
struct Hooks {
  Platform::UrlOpener opener;
  bool keepOn = false;
  Platform::ScreenSaverControl control;
  bool reachable = true;
  bool fullscreen = false;
  Platform::FullscreenControl fullscreenControl;
};
Hooks* Current() {
  Engine* e = Engine::Current();
  return e ? &e->State<Hooks>() : nullptr;
}
}  // namespace

bool Platform::OpenURL(std::string_view url) {
  std::string u(url);
  if (Hooks* h = Current(); h && h->opener) return h->opener(u);
  Log::Info("No browser in this build; not opened: " + u);
  return false;
}

void Platform::SetUrlOpener(UrlOpener opener) {
  if (Hooks* h = Current()) h->opener = std::move(opener);
}

void Platform::SetKeepScreenOn(bool on) {
  Hooks* h = Current();
  if (!h) return;
  h->keepOn = on;
  if (h->control) h->control(on);
}

bool Platform::KeepScreenOn() {
  Hooks* h = Current();
  return h && h->keepOn;
}

void Platform::SetFullscreen(bool on) {
  Hooks* h = Current();
  if (!h || on == h->fullscreen) return;
  // The window is asked before the flag changes, so when the control answers false Fullscreen()
  // still reports the old state.
  if (h->fullscreenControl && !h->fullscreenControl(on)) return;
  h->fullscreen = on;
}

bool Platform::Fullscreen() {
  Hooks* h = Current();
  return h && h->fullscreen;
}

void Platform::SetFullscreenControl(FullscreenControl control, bool fullscreenNow) {
  Hooks* h = Current();
  if (!h) return;
  h->fullscreenControl = std::move(control);
  h->fullscreen = fullscreenNow;
}

void Platform::SetScreenSaverControl(ScreenSaverControl control) {
  Hooks* h = Current();
  if (!h) return;
  h->control = std::move(control);
  // Carries out a wish made before the window installed its control, when SetKeepScreenOn could
  // only store it.
  if (h->control) h->control(h->keepOn);
}

bool Platform::InternetReachable() {
  Hooks* h = Current();
  return !h || h->reachable;
}

void Platform::SetInternetReachable(bool reachable) {
  if (Hooks* h = Current()) h->reachable = reachable;
}

}  // namespace zen
