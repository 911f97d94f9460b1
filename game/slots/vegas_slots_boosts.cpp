// VegasSlots: the timed boosts. Double payout (x2, 300 s) and more bonus
// (the chest symbol in the most common class, 120 s of slot time) come from
// the boost panel, each with a video advertisement; the triple payout (x3,
// 60 s) spends one of the triple boosts the player holds and suspends a
// running double payout. More scatter mirrors more bonus for the scatter
// symbol.
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/ui/animation.h"
#include "game/profile/user_data.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kMoreBonusSeconds = 120;
constexpr float kMoreScatterSeconds = 120;

bool Showing(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }

int ScatterIconID(const std::vector<IconInfo>& icons) {
  for (size_t i = 0; i < icons.size(); ++i) {
    if (icons[i].iconType == IconType::Scatter) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

std::string VegasSlots::CountdownText(float timer) {
  if (!std::isfinite(timer)) timer = 0;
  const int minutes = static_cast<int>(timer / 60);
  const int seconds = static_cast<int>(std::fmod(timer, 60.0f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

void VegasSlots::Boost() {
  if (userData && boostPanel) boostPanel->SetActive(true);
}

// ---- the boost panel's buttons ------------------------------------------------

// A boost comes with a video, which needs the internet: offline, the
// no-connection notice takes the boost panel's place.
bool VegasSlots::BoostVideoReachable() {
  if (InternetReachable()) return true;
  if (NoInternetPanel) NoInternetPanel->SetActive(true);
  if (boostPanel) boostPanel->SetActive(false);
  return false;
}

void VegasSlots::Doublepayout() {
  if (!userData || !BoostVideoReachable()) return;
  if (userData->tripleWinPayout) return;  // the panel stays open
  if (boostPanel) boostPanel->SetActive(false);
  VideoAds([profile = Ref<UserData>(userData)] {
    if (UserData* u = profile.get(); u && !u->tripleWinPayout) u->SetDoubleWinPayout();
  });
}

void VegasSlots::Morebonus() {
  if (!userData || !BoostVideoReachable()) return;
  if (boostPanel) boostPanel->SetActive(false);
  VideoAds([machine = Ref<VegasSlots>(this)] {
    if (VegasSlots* m = machine.get()) m->SetMoreBonus();
  });
}

// More scatter: the scatter symbol in the most common class for 120 s of
// slot time, its own frequency remembered and given back after.
void VegasSlots::MoreScater() {
  if (!userData || !BoostVideoReachable()) return;
  if (boostPanel) boostPanel->SetActive(false);
  VideoAds([machine = Ref<VegasSlots>(this)] {
    if (VegasSlots* m = machine.get()) m->SetMoreScatter();
  });
}

void VegasSlots::SetMoreScatter() {
  const int id = ScatterIconID(iconInfo);
  if (id < 0 || !userData) return;
  if (!userData->isMoreScatter) userData->tempScatterFrequency = static_cast<int>(iconInfo[id].frequency);
  iconInfo[id].frequency = Frequency::MostCommon;
  userData->isMoreScatter = true;
  userData->moreScatterTimer = kMoreScatterSeconds;
}

void VegasSlots::quitboostpanel() { StartRoutine(ClosePanel(boostPanel)); }

// ---- triple payout ---------------------------------------------------------------

void VegasSlots::TriplePayoutOn() {
  if (TriplePayoutPanel) TriplePayoutPanel->SetActive(true);
}

void VegasSlots::TriplePayoutQuit() { StartRoutine(ClosePanel(TriplePayoutPanel)); }

void VegasSlots::TriplexButton() {
  if (!userData || userData->tripleWinPayout) return;  // locked while it runs
  userData->TripleXBr -= 1;
  if (userData->TripleXBr < 0) {
    userData->TripleXBr = 0;
  } else {
    userData->SetTripleWinPayout();
    userData->IsTripleX = true;
    if (TripleButtonImage && TriplexTimer.size() > 1) TripleButtonImage->sprite = TriplexTimer[1];
    if (Showing(TriplePayoutPanel)) TriplePayoutQuit();
    // Its button is on the boost panel too, which closes like after the others.
    if (Showing(boostPanel)) boostPanel->SetActive(false);
    if (animatorTripleX) animatorTripleX->SetEnabled(false);
    if (TripleTimerText) TripleTimerText->gameObject->SetActive(true);
  }
  if (TripleBrText) TripleBrText->text = std::to_string(userData->TripleXBr);
}

void VegasSlots::ResetTripleTimer() {
  if (TripleTimerText) TripleTimerText->gameObject->SetActive(false);
  if (TripleButtonImage && !TriplexTimer.empty()) TripleButtonImage->sprite = TriplexTimer[0];
  if (animatorTripleX) animatorTripleX->SetEnabled(true);
}

// ---- more bonus -------------------------------------------------------------------

void VegasSlots::SetMoreBonus() {
  if (!userData || bonusIconID < 0 || bonusIconID >= static_cast<int>(iconInfo.size())) return;
  if (!userData->isMoreBonus) userData->tempBonusFrequency = static_cast<int>(iconInfo[bonusIconID].frequency);
  SetBonusFrequency();
  userData->isMoreBonus = true;
  if (bonusTimerObject) bonusTimerObject->SetActive(true);
  userData->moreBonusTimer = kMoreBonusSeconds;
}

void VegasSlots::SetBonusFrequency() {
  if (bonusIconID >= 0 && bonusIconID < static_cast<int>(iconInfo.size())) {
    iconInfo[bonusIconID].frequency = Frequency::MostCommon;
  }
}

void VegasSlots::ReSetMoreBonus() {
  if (!userData) return;
  if (bonusIconID >= 0 && bonusIconID < static_cast<int>(iconInfo.size())) {
    // A stored value out of the class range falls back to the rarest class.
    const int f = userData->tempBonusFrequency;
    iconInfo[bonusIconID].frequency = f >= 0 && f <= 3 ? static_cast<Frequency>(f) : Frequency::Rare;
  }
  userData->isMoreBonus = false;
  if (bonusTimerObject) bonusTimerObject->SetActive(false);
}

void VegasSlots::setDisplayedTimer() {
  if (bonusTimerText && userData) bonusTimerText->text = CountdownText(userData->moreBonusTimer);
}

void VegasSlots::setDisplayedTimerTriple() {
  if (TripleTimerText && userData) TripleTimerText->text = CountdownText(userData->tripleWinPayoutTimer);
}

// ---- per frame ----------------------------------------------------------------------

void VegasSlots::BoostStep() {
  CollectCountdownStep();
  UserData* u = userData.get();
  if (!u) return;
  if (tripleWinIdicator) tripleWinIdicator->SetActive(u->tripleWinPayout);
  // The double payout waits under a triple, its timer frozen.
  if (u->tripleWinPayout) u->ResetDoubleWinPayout();
  if (u->IsTripleX) {
    setDisplayedTimerTriple();
    if (u->tripleWinPayoutTimer <= 0 || !u->tripleWinPayout) ResetTripleTimer();
  }
  if (doubleWinIdicator) doubleWinIdicator->SetActive(u->doubleWinPayout);
  if (doubleWinTimerText) doubleWinTimerText->text = CountdownText(u->doubleWinPayoutTimer);
  if (u->isMoreBonus) {
    u->moreBonusTimer -= Time::DeltaTime();
    setDisplayedTimer();
    if (u->moreBonusTimer <= 0) ReSetMoreBonus();
  }
  if (u->isMoreScatter) {
    // Applied again each frame: the symbol records come fresh with the scene.
    if (const int id = ScatterIconID(iconInfo); id >= 0) iconInfo[id].frequency = Frequency::MostCommon;
    u->moreScatterTimer -= Time::DeltaTime();
    if (u->moreScatterTimer <= 0) {
      const int id = ScatterIconID(iconInfo);
      const int f = u->tempScatterFrequency;
      if (id >= 0) iconInfo[id].frequency = f >= 0 && f <= 3 ? static_cast<Frequency>(f) : Frequency::Rare;
      u->isMoreScatter = false;
    }
  }
  if (TripleBrText) TripleBrText->text = std::to_string(u->TripleXBr);
}

}  // namespace zen
