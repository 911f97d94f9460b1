// The builders of the game's scenes, one per scene name.
#pragma once

#include "engine/world.h"

namespace zen {

void BuildStartupScene(Scene&);
void BuildGdprScene(Scene&);
void BuildLoadingBarScene(Scene&);
void BuildMainSlotScene(Scene&);
void BuildLobbyScene(Scene&);

}  // namespace zen
