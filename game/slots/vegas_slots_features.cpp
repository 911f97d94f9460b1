// VegasSlots: the double-your-win offer on button entry 5, the way to the
// card game and the leaderboard, and the operations of the features that
// share the controller. Those features (pick bonus, free spins, mini-game
// hand-off, boosts, collect bonus, panels, advertising) are not in the game
// yet: their operations are declared so the controller has its full shape,
// and do nothing until each feature arrives.
#include "engine/core/engine.h"
#include "game/profile/user_data.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kBlinkSeconds = 0.3f;
constexpr const char* kCardGameScene = "Blackjack";
constexpr const char* kLeaderboardScene = "LeaderBoardSampleScene";
}  // namespace

// ---- double-your-win and the leaderboard ----------------------------------------

void VegasSlots::PayTable() {
  UserData* u = userData.get();
  if (!u || ControlsRefused()) return;
  Score::coins = u->coins;
  BetScore::coins = totalPayout;
  SaveData();
  if (!u->winDoubleBet) {
    SceneManager::LoadScene(kLeaderboardScene);
    return;
  }
  if (!SceneManager::Has(kCardGameScene)) {
    // The load is refused (and logged); the stake stays with the player and
    // the offer stays open.
    SceneManager::LoadScene(kCardGameScene);
    return;
  }
  u->winDoubleBet = false;
  u->isDoubleWinScene = true;
  u->AddCoins(-totalPayout, false, BetLevel());
  SceneManager::LoadScene(kCardGameScene);
}

Routine VegasSlots::BlinkWinBet() {
  while (userData && userData->winDoubleBet && buttonInfo.size() > 5) {
    ButtonInfo& offer = buttonInfo[5];
    offer.buttonUp = winBetButtonLight ? winBetButtonUpLight : winBetButtonUp;
    winBetButtonLight = !winBetButtonLight;
    if (offer.sprite) {
      if (auto* r = offer.sprite->GetComponent<SpriteRenderer>()) r->sprite = offer.buttonUp;
    }
    co_await Seconds(kBlinkSeconds);
  }
}

void VegasSlots::setDefaultButtonLeaderBoard() {
  if (buttonInfo.size() > 5 && tempButtonUp) {
    ButtonInfo& offer = buttonInfo[5];
    offer.buttonUp = tempButtonUp;
    offer.buttonDown = tempButtonDown;
    if (offer.sprite) {
      if (auto* r = offer.sprite->GetComponent<SpriteRenderer>()) r->sprite = offer.buttonUp;
    }
  }
  if (userData) userData->winDoubleBet = false;
}

// ---- returns from the other scenes ----------------------------------------------

void VegasSlots::EndExternalBonusGame() {
  ShowUserData();
  displayWinningEffects = true;
  if (userData) {
    userData->inBonusGame = false;
    userData->inExternalBonusGame = false;
  }
}

void VegasSlots::HideUserData() {
  for (const char* name : {"CoinInfo", "ExpInfo", "LevelInfo"}) {
    if (GameObject* g = GameObject::Find(name)) g->SetActive(false);
  }
}

void VegasSlots::ShowUserData() {
  if (!userData) return;
  for (GameObject* g : {userData->objCoinInfo.get(), userData->objExpInfo.get(), userData->objLevelInfo.get()}) {
    if (g) g->SetActive(true);
  }
}

void VegasSlots::Boost() {
  if (userData && boostPanel) boostPanel->SetActive(true);
}

// ---- per-frame steps of the features -------------------------------------------

void VegasSlots::BonusFadeStep() {}
void VegasSlots::ScatterStep() {}
void VegasSlots::BackKeyStep() {}
void VegasSlots::BoostStep() {}

// ---- operations of the features still to come -------------------------------------

// Collect bonus.
void VegasSlots::CollectBonus() {}
Routine VegasSlots::ShowCollectBonus() { co_return; }
// Pick bonus and the bonus rotation.
void VegasSlots::ClickBonus(Vec3) {}
void VegasSlots::CallBonus() {}
void VegasSlots::SetNextBonus() {}
Routine VegasSlots::BonusFade() { co_return; }
void VegasSlots::RandomArrangement() {}
void VegasSlots::CheckPicks() {}
Routine VegasSlots::EndBonusGame() { co_return; }
Routine VegasSlots::aCharyBack() { co_return; }
Routine VegasSlots::CloseChest() { co_return; }
void VegasSlots::BonusSpinWin() {}
// Mini-game hand-off.
Routine VegasSlots::Wheel() { co_return; }
Routine VegasSlots::Memory() { co_return; }
Routine VegasSlots::Dice() { co_return; }
Routine VegasSlots::HorceRace() { co_return; }
Routine VegasSlots::ExternalBonusFade() { co_return; }
// Scatter free spins.
void VegasSlots::EngageScatters() {}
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
// Panels, prompts and pause handling.
void VegasSlots::GuiPass() {}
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
