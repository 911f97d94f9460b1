// VegasSlots: the operations of the features that share the controller and
// are not in the game yet (boosts, collect bonus, panels, advertising):
// declared so the controller has its full shape, doing nothing until each
// feature arrives; and the GUI pass.
#include "engine/core/engine.h"
#include "game/profile/user_data.h"
#include "game/slots/vegas_slots.h"

namespace zen {

void VegasSlots::Boost() {
  if (userData && boostPanel) boostPanel->SetActive(true);
}

// ---- per-frame steps of the features -------------------------------------------

void VegasSlots::BackKeyStep() {}
void VegasSlots::BoostStep() {}

// ---- operations of the features still to come -------------------------------------

// Collect bonus.
void VegasSlots::CollectBonus() {}
Routine VegasSlots::ShowCollectBonus() { co_return; }
// Timed boosts.
void VegasSlots::watchnow() {}
void VegasSlots::notnow() {}
void VegasSlots::dontofferagain() {}
void VegasSlots::Doublepayout() {}
void VegasSlots::Morebonus() {}
void VegasSlots::MoreScater() {}
void VegasSlots::quitboostpanel() {}
void VegasSlots::GetCoin() {}
void VegasSlots::TriplePayoutQuit() {}
void VegasSlots::TriplePayoutOn() {}
void VegasSlots::SetMoreBonus() {}
void VegasSlots::SetBonusFrequency() {}
void VegasSlots::ReSetMoreBonus() {}
void VegasSlots::ResetTripleTimer() {}
void VegasSlots::setDisplayedTimerTriple() {}
void VegasSlots::setDisplayedTimer() {}
// Panels, prompts and pause handling. The GUI pass draws the pick bonus's
// prize texts; the panels add theirs.
void VegasSlots::GuiPass() { DrawPrizeTexts(); }
void VegasSlots::PrivacyPolicy() {}
void VegasSlots::MenuQuit() {}
void VegasSlots::MenuOn() {}
void VegasSlots::InfoQuit() {}
void VegasSlots::InfoOn() {}
void VegasSlots::CloseInternetPanel() {}
void VegasSlots::YesQuit() {}
void VegasSlots::NoQuit() {}
void VegasSlots::PausedOrResumed(bool) {}
Routine VegasSlots::Wait() { co_return; }
// Advertising.
void VegasSlots::VideoAds() {}
void VegasSlots::InterstitialAds() {}

}  // namespace zen
