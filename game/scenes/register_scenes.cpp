#include "game/scenes/register_scenes.h"

#include "engine/game_object.h"

namespace zen {

void InstallGame(Engine& engine) {
  // The start-up scene; for now it holds nothing but itself.
  engine.scenes().Register(kStartupScene, [](Scene&) { GameObject::Create("Startup"); });
}

GameSetup ZenvarraSetup() { return GameSetup{kStartupScene, InstallGame}; }

}  // namespace zen
