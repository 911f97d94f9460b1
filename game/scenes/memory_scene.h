// The memory game's scene "memorygame_vel": the board dealt from
// data/memory.json, seen from above by the "Main Camera", the title, the
// prizes and the end screen under "UI Root", and the way back to the slot
// machine.
#pragma once

#include <filesystem>

#include "engine/core/world.h"

namespace zen {

inline constexpr const char* kMemoryScene = "memorygame_vel";

void BuildMemoryGameScene(Scene&);
// The board file the scene reads (tests point it elsewhere).
void SetMemoryConfigPath(std::filesystem::path path);
const std::filesystem::path& MemoryConfigPath();

}  // namespace zen
