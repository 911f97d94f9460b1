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
  Ref<GameObject> quit, outOfMoney, doubleWin, rateUs, noInternet, boost, playReminder;
  Ref<GameObject> doubleIndicator, tripleIndicator, bonusIndicator, tripleButton, collectCountdown;
  Ref<TextLabel> doubleTimer, tripleTimer, bonusTimer, tripleCount, collectTimer, outOfMoneyText;
  Ref<TextLabel> reminderTime, reminderBalance;
  Ref<SpriteRenderer> tripleImage;
};

// The drawing bands of the menu and the information panel (over the menu):
// in front of the out-of-money offer, behind the boost panel, as the back
// key closes them.
inline constexpr int kMenuPanelBand = 290;
inline constexpr int kInfoPanelBand = 300;

// A panel in drawing band `band`: the darkened screen, the framed plate
// `art` of `size`, `title` in its banner, the opening and closing
// animations; hidden.
GameObject* MakePanel(const char* name, const char* art, Vec2 size, const char* title, int band);
// A pill button calling the machine operation `action` (button_pill_<colour>).
GameObject* MakePillButton(GameObject* parent, Vec3 at, Vec2 size, const char* label, const char* action,
                           const char* colour, int order);

// Builds the panels (hidden); the indicators go on the machine's marquee.
SlotPanels BuildSlotPanels(GameObject* machine);
// Sets the machine's fields for them.
void AttachSlotPanels(VegasSlots& v, const SlotPanels& p);

}  // namespace zen
