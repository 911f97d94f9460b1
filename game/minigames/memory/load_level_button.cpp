/*
 * Leaves the current scene for the one named in LevelName.
 */
#include "game/minigames/memory/load_level_button.h"

#include "engine/core/scene_manager.h"

namespace zen::Memory {

void LoadLevelButton::Back() {
  if (!LevelName.empty()) SceneManager::LoadScene(LevelName);
}

}  // namespace zen::Memory
