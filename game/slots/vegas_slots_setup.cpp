// VegasSlots: the creation step, the start sequence, and the coins and
// experience that go through the profile.
#include <algorithm>

#include "engine/ui/animation.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/run/platform.h"
#include "game/profile/user_data.h"
#include "game/slots/coins_in_flight.h"
#include "game/slots/paytable.h"
#include "game/slots/vegas_slots.h"

namespace zen {

void VegasSlots::CreationStep() {
  linePositions.fill(Vec3{});
  fadeValue = 1;
  numOfReels = kNumOfReels;
  reelOffset = 0.15f;
  reelOffsetY = -1.1f;
  reelSpace = 0.4f;
  blankOffset = 1;
  blankReel.fill(0);
  native_width = 480;
  native_height = 800;
  collectBonusButtonLight = true;
  winBetButtonLight = true;
  score = std::make_unique<Score>();
  Log::Info("awake");

  if (!GameObject::Find("UserData(Clone)")) Instantiate(userDataTemplate, transform.Position(), transform.Rotation());
  userData = FindUserData();
  if (userData && userData->dataSaved) GetSavedData();

  // Back from a bonus mini-game: every such return shows one interstitial.
  if (userData && userData->inExternalBonusGame) {
    userData->inExternalBonusGame = false;
    userData->interstitialBonusCounter += 1;
    if (userData->interstitialBonusCounter > 0) {
      userData->interstitialBonusCounter = 0;
      InterstitialAds();
    }
  }

  if (GameObject* cam = GameObject::Find("SlotCamera")) paytable = cam->GetComponent<Paytable>();
  if (scatterObject) scatterObject->SetActive(false);
  if (bonusInfo.bonusInfoParent) bonusInfo.bonusInfoParent->SetActive(false);
  if (coinShower) {
    coinShowerEmission = coinShower->Emission();
    coinShowerEmission.SetEnabled(false);
  }

  GenerateNewReels();
  for (int j = 0; j < static_cast<int>(reelInfo.size()); ++j) RepositionReel(j, reelInfo[j].targetPosition);

  GenerateLineInfo();

  iconsSet = true;
  fadeValue = 1;
  lineCount = static_cast<int>(linesInfo.lineInfo.size());

  for (ButtonInfo& b : buttonInfo) {
    if (!b.sprite) continue;
    if (auto* r = b.sprite->GetComponent<SpriteRenderer>()) b.buttonUp = r->sprite;
  }

  doubleWin = false;
  betAmounts = {1, 2, 3};
  UpdateText();
}

Routine VegasSlots::StartSequence() {
  Log::Info("variable");
  Log::Info("start");

  if (doubleWinIdicator) {
    if (auto* r = doubleWinIdicator->GetComponent<SpriteRenderer>()) r->material->color.a = 0.6f;
  }

  if (userData) {
    if (!userData->objCoinInfo) userData->objCoinInfo = GameObject::Find("CoinInfo");
    if (!userData->objExpInfo) userData->objExpInfo = GameObject::Find("ExpInfo");
    if (!userData->objLevelInfo) userData->objLevelInfo = GameObject::Find("LevelInfo");
  }

  Input::SetSimulateMouseWithTouches(true);

  for (size_t i = 0; i < iconInfo.size(); ++i) {
    if (iconInfo[i].iconType == IconType::Bonus) {
      bonusIconID = static_cast<int>(i);
      break;
    }
  }

  // Back from the card game: pay its result; every third return shows an
  // interstitial and holds the rest of the start for 0.3 s.
  if (userData && userData->isDoubleWinScene) {
    PayReturn(BetScore::coins, in_flight::kBetScore);
    displayWinningEffects = true;
    userData->isDoubleWinScene = false;
    userData->interstitialCounter += 1;
    if (userData->interstitialCounter > 2) {
      userData->interstitialCounter = 0;
      InterstitialAds();
      co_await Seconds(0.3f);
    }
  }

  if (userData) {
    userData->winDoubleBet = false;
    userData->isDoubleWinScene = false;
    if (userData->isWheelScene) {
      PayReturn(WheelScore::coins, in_flight::kWheelScore);
      EndExternalBonusGame();
    }
    userData->isWheelScene = false;
    if (userData->isMemoryScene) {
      PayReturn(MemoryScore::coins, in_flight::kMemoryScore);
      EndExternalBonusGame();
    }
    userData->isMemoryScene = false;
    if (userData->isHorceRace) {
      PayReturn(BetScore::coins, in_flight::kBetScore);
      EndExternalBonusGame();
    }

    // The triple-payout boost's display.
    if (TripleBrText) TripleBrText->text = std::to_string(userData->TripleXBr);
    if (TripleTimerText) TripleTimerText->gameObject->SetActive(userData->IsTripleX);
    if (ButtonsMenu) ButtonsMenu->SetActive(true);
    if (TripleButtonImage && TriplexTimer.size() > 1) TripleButtonImage->sprite = TriplexTimer[userData->IsTripleX ? 1 : 0];
    if (animatorTripleX) animatorTripleX->SetEnabled(!userData->IsTripleX);
    userData->isHorceRace = false;
  }

  // Whatever an earlier run left between the balance and its credit (the
  // game was closed or crashed mid-spin, inside the card game or a
  // mini-game): credited now, once.
  SettleCoinsInFlight();

  slotCamera = GameObject::Find("SlotCamera");
  Platform::SetKeepScreenOn(true);

  if (userData) {
    if (bonusTimerObject) bonusTimerObject->SetActive(userData->isMoreBonus);
    if (userData->isMoreBonus) SetBonusFrequency();
    if (userData->freeBonusActive) StartRoutine(ShowCollectBonus());
  }

  UpdateText();
  if (slotCamera) {
    if (auto* cam = slotCamera->GetComponent<Camera>()) cam->SetAspect(0.5859375f);
  }

  if (userData && userData->review && RateUsPanel) RateUsPanel->SetActive(true);
}

void VegasSlots::AddCoins(float amount, bool increment) {
  if (userData) {
    userData->AddCoins(amount, increment, BetLevel());
    userData->RecordWin(amount);
  }
  totalPayout += amount;
}

void VegasSlots::AddExperience(float amount) {
  if (!userData) return;
  // Each level gained earns one triple-payout boost.
  const int before = userData->level;
  userData->AddExperience(amount);
  if (userData->level > before) userData->TripleXBr += userData->level - before;
}

int VegasSlots::BetLevel() const {
  if (!userData) return 0;
  // The stored level is a float; an out-of-range value must not index past
  // the bet table.
  return std::clamp(static_cast<int>(userData->currentBet), 0, 2);
}

Paytable* VegasSlots::PaytablePanel() const { return paytable.get(); }

void VegasSlots::SaveData() {
  if (userData) userData->dataSaved = true;
}

void VegasSlots::GetSavedData() {}

}  // namespace zen
