/*
 * Carries the window's placement to and from integer preference keys. Loading gives up without a
 * full size but treats a missing position or full-screen value as optional; saving writes the lot,
 * then commits.
 */
#include "game/profile/window_settings.h"

#include <cstdint>
#include <limits>

#include "engine/core/prefs.h"

namespace zen {

namespace {
// An int stored under `key`; keys of another type read as the sentinel.
std::optional<int> StoredInt(std::string_view key) {
  // The default passed to GetInt doubles as the sentinel, so a stored INT32_MIN itself also counts
  // as absent.
  constexpr int32_t kOther = std::numeric_limits<int32_t>::min();
  if (!Prefs::HasKey(key)) return std::nullopt;
  const int32_t v = Prefs::GetInt(key, kOther);
  if (v == kOther) return std::nullopt;
  return v;
}
}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement() {
  using namespace window_keys;
  const std::optional<int> w = StoredInt(kWidth), h = StoredInt(kHeight);
  if (!w || !h) return std::nullopt;
  WindowPlacement p;
  p.width = *w;
  p.height = *h;
  const std::optional<int> x = StoredInt(kX), y = StoredInt(kY);
  if (x && y) {
    p.x = *x;
    p.y = *y;
    p.hasPosition = true;
  }
  p.fullscreen = StoredInt(kFullscreen) == 1;
  return p;
}

void SaveWindowPlacement(const WindowPlacement& p) {
  using namespace window_keys;
  Prefs::SetInt(kWidth, p.width);
  Prefs::SetInt(kHeight, p.height);
  if (p.hasPosition) {
    Prefs::SetInt(kX, p.x);
    Prefs::SetInt(kY, p.y);
  } else {
    // Old coordinates must go, or the next load would pair them with this size.
    Prefs::DeleteKey(kX);
    Prefs::DeleteKey(kY);
  }
  Prefs::SetInt(kFullscreen, p.fullscreen ? 1 : 0);
  Prefs::Save();
}

}  // namespace zen
