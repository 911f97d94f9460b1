// The builders of the game's scenes, one per scene name.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace zen {

void BuildStartupScene(Scene&);
void BuildGdprScene(Scene&);
void BuildLoadingBarScene(Scene&);
void BuildMainSlotScene(Scene&);
void BuildHouseAdsShowcase(Scene&);
void BuildLobbyScene(Scene&);
void BuildBlackjackScene(Scene&);
void BuildLeaderBoardScene(Scene&);

// The start-up screens' camera: the slot camera's framing, so that the
// profile's top bar stands where it does on the machine.
GameObject* AddScreenCamera();

}  // namespace zen
