// Every scene of the game, registered by name.
#pragma once

#include <string>

#include "engine/run/runner.h"

namespace zen {

inline const std::string kStartupScene = "Startup";

// Registers the game's scenes and resources with the engine.
void InstallGame(Engine& engine);
GameSetup ZenvarraSetup();

}  // namespace zen
