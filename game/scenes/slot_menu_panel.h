// The slot scene's menu (its MENU button, its rows) and the information
// panel (the pay table, the symbols, free spins and the bonus games).
#pragma once

#include "engine/core/game_object.h"
#include "game/slots/slot_menu.h"

namespace zen {

class VegasSlots;
struct MachineConfig;

// The menu's rows, top to bottom. A new row is one line here.
MenuRows SlotMenuRows(VegasSlots& machine);

// Builds the menu panel from `rows` (hidden) and makes it the machine's MenuPanel.
GameObject* BuildSlotMenuPanel(VegasSlots& machine, const MenuRows& rows);

// Builds the menu from `rows` and the information panel (both hidden), sets
// the machine's MenuPanel and InfoPanel, and puts the MENU button on the
// machine, right of the spin button.
void BuildSlotMenu(VegasSlots& machine, GameObject* machineRoot, const MenuRows& rows, const MachineConfig& config);

}  // namespace zen
