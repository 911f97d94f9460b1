// The slot scene's comforts beside the machine: the level-up banner over the
// marquee and the sounds of auto-spin and of the win presentation.
#pragma once

#include "engine/core/game_object.h"

namespace zen {

class VegasSlots;

// The information panel's page of the player's statistics: spins, staked,
// won, the biggest win and bonus games for this session and all time, how
// long the session has been played and how the balance moved. Its figures
// follow the profile while it shows.
void BuildStatsPage(GameObject* page, int order);

// Builds them on the slot camera `cam` (which carries the machine, its
// auto-spin and its win presentation) and the machine's root object.
void BuildSlotComforts(GameObject* cam, GameObject* machine, VegasSlots* slots);

}  // namespace zen
