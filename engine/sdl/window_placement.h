// Where the window opens: the stored placement made to fit the displays
// there are now (a display unplugged, a smaller screen, a damaged value),
// or the default portrait window. Pure functions, so tests can ask them
// about any arrangement of screens.
#pragma once

#include <optional>
#include <vector>

#include "engine/run/runner.h"

struct SDL_KeyboardEvent;

namespace zen {

// The usable part of a display (without the desktop's panels).
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The smallest window in which the 480 x 800 layout stays readable: three
// quarters of its size, letterboxed as any other size is.
inline constexpr int kMinWindowWidth = 360;
inline constexpr int kMinWindowHeight = 600;

// The default: the reference size, or as large as the first display allows
// (less a margin for the title bar) keeping the portrait shape; centred.
WindowPlacement DefaultPlacement(const std::vector<ScreenArea>& displays, int referenceWidth, int referenceHeight);

// The stored placement when it is usable: its size kept between the minimum
// and the display most of it stands on, its position moved so that the
// whole window is on that display; a window on no display now is centred on
// the first. Empty or nonsense sizes give the default size (the full-screen
// choice is kept).
WindowPlacement PlaceWindow(const std::optional<WindowPlacement>& stored, const std::vector<ScreenArea>& displays,
                            int referenceWidth, int referenceHeight);

// F11, or Alt with Enter: the desktop's usual keys for full screen (a held
// key's repeats do not count).
bool IsFullscreenToggle(const SDL_KeyboardEvent& key);

}  // namespace zen
