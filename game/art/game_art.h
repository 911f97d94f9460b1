// The game's pictures: the SVG files under data/art (as "art/..."), and what
// is painted by code: the wheel's per-theme skins ("Skins/Chunk",
// "Skins/Dot", "Skins/Border", "Skins/BgArrow", one sprite per theme in
// theme order), a lit segment and dot, a sample card face and a label on a
// gradient; the screens around the slot machine and the profile's top bar
// (screen_art.h, profile_art.h).
#pragma once

#include <filesystem>
#include <optional>

#include "engine/art/art_library.h"
#include "engine/core/engine.h"

namespace zen {

inline constexpr int kWheelThemes = 5;
inline constexpr int kWheelSegments = 16;

// A picture or sound painted by code, made once per engine and kept with it
// (two engines never share one). Each call site is its own slot.
template <class T, class Make>
T PerEngine(Make make) {
  struct Slot {
    std::optional<T> value;
  };
  Engine* engine = Engine::Current();
  if (!engine) return make();
  Slot& slot = engine->State<Slot>();
  if (!slot.value) slot.value = make();
  return *slot.value;
}

// Loads and paints everything into the engine's art library and Resources.
void InstallArt(Engine& engine, const std::filesystem::path& dataDir);
// The data folder the game reads (see FindDataDir).
std::filesystem::path GameDataDir();

}  // namespace zen
