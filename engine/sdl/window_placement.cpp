#include "engine/sdl/window_placement.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace zen {

namespace {

// Larger than any screen made: a stored size beyond it is damage.
constexpr int kMaxWindowSide = 1 << 15;

// How much of [from, from + length) lies in [start, start + size).
int64_t Overlap(int64_t from, int64_t length, int64_t start, int64_t size) {
  return std::max<int64_t>(0, std::min(from + length, start + size) - std::max(from, start));
}

// A side of the window kept between the minimum and the display (the
// display wins when it is the smaller).
int FitSide(int side, int minimum, int available) {
  if (available <= 0) return std::max(side, minimum);
  return std::clamp(side, std::min(minimum, available), available);
}

}  // namespace

WindowPlacement DefaultPlacement(const std::vector<ScreenArea>& displays, int referenceWidth, int referenceHeight) {
  WindowPlacement p;
  p.width = referenceWidth;
  p.height = referenceHeight;
  constexpr int kTitleMargin = 40;
  if (displays.empty() || displays[0].width <= 0 || displays[0].height <= 0) return p;
  const ScreenArea& d = displays[0];
  const float k = std::min({1.0f, static_cast<float>(d.height - kTitleMargin) / static_cast<float>(referenceHeight),
                            static_cast<float>(d.width) / static_cast<float>(referenceWidth)});
  if (k < 1.0f) {
    p.width = std::clamp(static_cast<int>(referenceWidth * k), 1, d.width);
    p.height = std::clamp(static_cast<int>(referenceHeight * k), 1, d.height);
  }
  return p;
}

WindowPlacement PlaceWindow(const std::optional<WindowPlacement>& stored, const std::vector<ScreenArea>& displays,
                            int referenceWidth, int referenceHeight) {
  const WindowPlacement fallback = DefaultPlacement(displays, referenceWidth, referenceHeight);
  if (!stored) return fallback;
  WindowPlacement p = *stored;
  if (p.width <= 0 || p.height <= 0 || p.width > kMaxWindowSide || p.height > kMaxWindowSide) {
    p.width = fallback.width;
    p.height = fallback.height;
    p.hasPosition = false;
  }
  // The display with the most of the window on it; none: the first, centred.
  const ScreenArea* on = nullptr;
  if (p.hasPosition) {
    int64_t best = 0;
    for (const ScreenArea& d : displays) {
      const int64_t w = Overlap(p.x, p.width, d.x, d.width), h = Overlap(p.y, p.height, d.y, d.height);
      if (w * h > best) {
        best = w * h;
        on = &d;
      }
    }
    if (!on) p.hasPosition = false;
  }
  if (!on && !displays.empty()) on = &displays[0];
  p.width = FitSide(p.width, kMinWindowWidth, on ? on->width : 0);
  p.height = FitSide(p.height, kMinWindowHeight, on ? on->height : 0);
  if (p.hasPosition && on) {
    p.x = std::clamp(p.x, on->x, on->x + on->width - p.width);
    p.y = std::clamp(p.y, on->y, on->y + on->height - p.height);
  }
  if (!p.hasPosition) p.x = p.y = 0;
  return p;
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat) return false;
  const SDL_Keycode k = key.keysym.sym;
  if (k == SDLK_F11) return true;
  return (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace zen
