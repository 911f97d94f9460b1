// The slot scene's panels and boost displays: the quit question, the
// out-of-money offer, the double-payout offer, the rate-us prompt, the
// no-connection notice, the boost panel, the boost indicators on the
// marquee and the collect-bonus countdown.
#pragma once

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace zen {

class VegasSlots;

struct SlotPanels {
  Ref<GameObject> quit, outOfMoney, doubleWin, rateUs, noInternet, boost;
  Ref<GameObject> doubleIndicator, tripleIndicator, bonusIndicator, tripleButton, collectCountdown;
  Ref<TextLabel> doubleTimer, tripleTimer, bonusTimer, tripleCount, collectTimer, outOfMoneyText;
  Ref<SpriteRenderer> tripleImage;
};

// Builds the panels (hidden); the indicators go on the machine's marquee.
SlotPanels BuildSlotPanels(GameObject* machine);
// Sets the machine's fields for them.
void AttachSlotPanels(VegasSlots& v, const SlotPanels& p);

}  // namespace zen
