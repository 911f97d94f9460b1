/*
 * Passes a URL to the opener set with SetUrlOpener and returns its answer; with none set, logs the
 * URL and returns false.
 */
#include "engine/platform.h"

#include "engine/log.h"

namespace zen {

namespace {
Platform::UrlOpener& Opener() {
  static Platform::UrlOpener opener;
  return opener;
}
}  // namespace

bool Platform::OpenURL(std::string_view url) {
  std::string u(url);
  if (Opener()) return Opener()(u);
  Log::Info("No browser in this build; not opened: " + u);
  return false;
}

void Platform::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace zen
