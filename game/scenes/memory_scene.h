// The memory game's scene "memorygame_vel": the board dealt from
// data/memory.json, seen from above by the "Main Camera", the title, the
// prizes and the end screen under "UI Root", and the way back to the slot
// machine.
#pragma once

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace zen {

inline constexpr const char* kMemoryScene = "memorygame_vel";

void BuildMemoryGameScene(Scene&);
// The board file the engine's scene reads: memory.json in the game's data
// folder unless set otherwise (tests do).
void SetMemoryConfigPath(Engine& engine, std::filesystem::path path);
std::filesystem::path MemoryConfigPath(Engine& engine);

}  // namespace zen
