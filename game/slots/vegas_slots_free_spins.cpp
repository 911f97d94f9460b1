// VegasSlots: scatter free spins. Three or more scatter symbols anywhere on
// the nine visible positions (not on a reel resting on a blank) win free
// spins from the machine file's table; the machine then plays them by
// itself, a few seconds apart, showing how many are still to come, and pays
// them like any other spin. A bonus game pending or running holds them.
#include "engine/core/engine.h"
#include "game/profile/user_data.h"
#include "game/slots/bonus_rules.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kFirstFreeSpinSeconds = 2;
constexpr float kNextFreeSpinSeconds = 3;

bool Showing(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }
}  // namespace

int VegasSlots::ScatterAward() const {
  int scatterID = -1;
  for (size_t i = 0; i < iconInfo.size(); ++i) {
    if (iconInfo[i].iconType == IconType::Scatter) {
      scatterID = static_cast<int>(i);
      break;
    }
  }
  const int n = slots::CountScatters(faceIcons, blankReel, scatterID);
  return slots::FreeSpinsFor(n, freeSpinsTable);
}

// At the end of a spin, after its wins are paid and the double-your-win
// offer is set.
void VegasSlots::AwardFreeSpins() {
  UserData* u = userData.get();
  if (tempScatter > 0) {
    scatterTimer = kFirstFreeSpinSeconds;
    Log::Info(Str("Free spins won: ", tempScatter));
    if (u) u->scattersLeft += tempScatter;
    tempScatter = 0;
    // A bonus pending takes the stage first; its own sounds play.
    if (tempBonusState == 0 && specialAudio) {
      if (specialAudio->IsPlaying()) specialAudio->Stop();
      if (audioInfo.size() > 2 && audioInfo[2].audioClip) {
        specialAudio->volume = audioInfo[2].audioVolume;
        specialAudio->PlayOneShot(audioInfo[2].audioClip);
      }
    }
  }
  if (u && u->scattersLeft == 0) {
    if (Showing(BonusSpinPanel)) DarkenButtons();
    else LightenButtons();
  }
}

void VegasSlots::ScatterStep() {
  UserData* u = userData.get();
  if (!u || u->scattersLeft <= 0) return;
  const std::string count = std::to_string(u->scattersLeft);
  if (scatterCountObject && scatterCountObject->text != count) scatterCountObject->text = count;
  if (!u->inBonusGame && tempBonusState == 0) EngageScatters();
}

// An offer panel that opened at the end of the last spin (the free bonus,
// the double payout) would refuse the free spin; it waits for the panel.
bool VegasSlots::FreeSpinHeld() const {
  return Showing(BonusSpinPanel) || Showing(DoubleWinPanel) || Showing(boostPanel) || Showing(QuitPanel) ||
         Showing(PlayReminderPanel);
}

void VegasSlots::EngageScatters() {
  UserData* u = userData.get();
  if (!u) return;
  if (scatterObject && !scatterObject->ActiveSelf()) scatterObject->SetActive(true);
  if (spinning) {
    scatterTimer = kNextFreeSpinSeconds;
    return;
  }
  if (FreeSpinHeld()) return;
  scatterTimer -= Time::DeltaTime();
  if (scatterTimer < 0) {
    StartRoutine(Spin(0));
    scatterTimer = kNextFreeSpinSeconds;
    // The spin may still be refused by an offer that comes up in place of a
    // spin; then it was not played and is not counted.
    if (!spinning) return;
    u->scattersLeft -= 1;
    if (u->scattersLeft == 0 && scatterObject) scatterObject->SetActive(false);
  }
}

}  // namespace zen
