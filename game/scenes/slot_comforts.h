// The slot scene's comforts beside the machine: the level-up banner over the
// marquee and the sounds of auto-spin and of the win presentation.
#pragma once

#include "engine/core/game_object.h"

namespace zen {

class VegasSlots;

// Builds them on the slot camera `cam` (which carries the machine, its
// auto-spin and its win presentation) and the machine's root object.
void BuildSlotComforts(GameObject* cam, GameObject* machine, VegasSlots* slots);

}  // namespace zen
