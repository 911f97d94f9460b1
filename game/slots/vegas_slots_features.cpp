// VegasSlots: the GUI pass.
#include "engine/core/engine.h"
#include "game/profile/user_data.h"
#include "game/slots/vegas_slots.h"

namespace zen {

// The GUI pass draws the pick bonus's prize texts.
void VegasSlots::GuiPass() { DrawPrizeTexts(); }

}  // namespace zen
