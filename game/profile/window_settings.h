// The desktop window's placement as the game keeps it: size, position and
// the full-screen choice, in the store beside the rest of the settings.
#pragma once

#include <optional>
#include <string_view>

#include "engine/run/runner.h"

namespace zen {

namespace window_keys {
inline constexpr std::string_view kX = "WindowX";
inline constexpr std::string_view kY = "WindowY";
inline constexpr std::string_view kWidth = "WindowWidth";
inline constexpr std::string_view kHeight = "WindowHeight";
inline constexpr std::string_view kFullscreen = "WindowFullscreen";  // 1 or 0
}  // namespace window_keys

// The stored placement; empty when no size is stored or a size is not an
// int. A position is used only when both of its values are ints; full
// screen only when stored as 1. (The window makes the rest fit.)
std::optional<WindowPlacement> LoadWindowPlacement();
// Stores the placement and commits it at once.
void SaveWindowPlacement(const WindowPlacement& placement);

}  // namespace zen
