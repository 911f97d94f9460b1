// VegasSlots: the spin request, the per-frame update with the reel motion,
// stopping the reels and what the last stop pays and shows.
#include <cmath>

#include "engine/core/engine.h"
#include "game/profile/user_data.h"
#include "game/slots/coins_in_flight.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kSpinStartDelay = 0.4f;
constexpr float kFastSpeed = 60;
constexpr float kSlowSpeed = 15;
constexpr float kBigWinBets = 39;
constexpr float kBigWinSeconds = 2.5f;
constexpr float kAnticipationHold = 1;
// The winning lines blink while the big-win effects run: shown for the first
// three quarters of every second.
constexpr float kLinesShownUntil = 0.75f;
constexpr float kLinesCycle = 1;
}  // namespace

Routine VegasSlots::Spin(float Deduction) {
  UserData* u = userData.get();
  if (u) u->counterBonus += 1;
  // Too few coins for any spin, or for this stake: the offer of free coins,
  // so no balance is a dead end.
  if (u && isOutofMoney && !spinning && !u->inBonusGame && !u->scatterSpinning &&
      (u->coins < 10 || Deduction > u->coins)) {
    isOutofMoney->SetActive(true);
    if (outOfMoneyText) {
      outOfMoneyText->text = u->coins < 10 ? "YOU ARE OUT OF COINS" : "NOT ENOUGH COINS FOR THIS BET";
    }
  }
  if (u && u->winDoubleBet) setDefaultButtonLeaderBoard();

  // The double-payout offer comes up every so many requests instead of a
  // spin. Without its panel in the scene it cannot be shown, so the request
  // is not swallowed.
  if (u && !u->tripleWinPayout && u->doubleWinEnabled && !u->doubleWinPayout) {
    u->counterDoubleWin += 1;
    if (u->counterDoubleWin == u->nextDoubleWinPopup) {
      u->counterDoubleWin = 0;
      if (DoubleWinPanel) {
        DoubleWinPanel->SetActive(true);
        co_return;
      }
    }
  }

  slowSpeed = false;
  if (spinning || !u || u->inBonusGame || u->scatterSpinning || Deduction > u->coins) co_return;

  effectsTimer = 0;
  totalPayout = 0;
  displayWinningEffects = false;
  coinShowerEmission.SetEnabled(false);
  DarkenButtons();
  if (bigWin) bigWin->SetActive(false);
  UpdateText();

  if (!spinsAudio.empty()) {
    spinsAudioCounter = Random::Range(0, static_cast<int>(spinsAudio.size()));
    if (!audioInfo.empty()) audioInfo[0].audioClip = spinsAudio[spinsAudioCounter];
  }
  if (!audioInfo.empty() && audioInfo[0].audioClip) {
    if (auto* source = GetComponent<AudioSource>()) {
      source->volume = audioInfo[0].audioVolume;
      source->clip = audioInfo[0].audioClip;
      source->loop = false;
      source->Play();
    }
  }

  spinning = true;
  quickStopPending_ = false;
  co_await Seconds(kSpinStartDelay);

  if (UserData* p = userData.get()) {
    p->coins -= Deduction;
    p->RecordSpin(Deduction);
    // Stored at once, like every other change of the balance.
    p->WriteBalance(p->coins);
    p->fluxCoins = p->coins;
    p->UpdateUserInfo();
  }
  AddExperience(betAmounts[BetLevel()] * static_cast<float>(lineCount));

  GenerateNewReels();
  CalculatePayout();

  // The outcome is decided now and paid when the last reel stops: the win
  // is kept with the balance that paid the stake, in the same commit, so
  // leaving before the reels stop never loses it.
  float decided = 0;
  for (const LineInfo& line : linesInfo.lineInfo) {
    if (line.winningValue > 0) decided += line.winningValue;
  }
  in_flight::Set(in_flight::kSpinWin, decided);
  in_flight::Commit();
  Log::Info(Str("Spin: stake ", FormatGeneral(Deduction), ", win ", FormatGeneral(decided)));

  for (ReelInfo& reel : reelInfo) {
    reel.spinning = true;
    if (!reel.reel) continue;
    if (auto* source = reel.reel->GetComponent<AudioSource>()) {
      if (audioInfo.size() > 1) source->volume = audioInfo[1].audioVolume;
      source->spatialBlend = 0;
    }
  }
  if (quickStopPending_) LandReels();
}

void VegasSlots::QuickStop() {
  if (!spinning) return;
  bool moving = false;
  for (const ReelInfo& reel : reelInfo) moving = moving || reel.spinning;
  if (!moving) {
    // Still in the opening delay: the face is not drawn yet.
    quickStopPending_ = true;
    return;
  }
  Log::Info("Quick stop: the reels land at once");
  LandReels();
}

void VegasSlots::LandReels() {
  quickStopPending_ = false;
  for (int key = 0; key < numOfReels && key < static_cast<int>(reelInfo.size()); ++key) {
    if (!reelInfo[key].spinning) continue;
    SetReelY(key, reelInfo[key].targetPosition - static_cast<float>(reboundAmount));
    StopReel(key);
    // The slow last reel's glow goes as it would when that reel stops.
    if (key == 2) StartRoutine(HideAnimacijaBonusSpin());
  }
}

void VegasSlots::FrameUpdate() {
  if (prevIconCount != iconsPerReel) GenerateNewReels();
  if (generatingLine) GenerateNewLine();
  PointerInput();
  KeyInput();
  BonusKeys();
  SoundLabel();
  BonusFadeStep();
  if (spinning) MoveReels();
  if (displayWinningEffects) WinEffectsStep();
  ScatterStep();
  SettleBack();
  BackKeyStep();
  BoostStep();
  PlayReminderStep();
}

void VegasSlots::MoveReels() {
  curSpinSpeed = slowSpeed ? kSlowSpeed : kFastSpeed;
  const float step = curSpinSpeed * Time::DeltaTime();
  for (int key = 0; key < numOfReels && key < static_cast<int>(reelInfo.size()); ++key) {
    ReelInfo& reel = reelInfo[key];
    const float stop = reel.targetPosition - static_cast<float>(reboundAmount);
    if (reel.spinning) SetReelY(key, MoveTowards(reelY_[key], stop, step));
    if (reelY_[key] == stop && reel.spinning) {
      StopReel(key);
      if (key == 2) {
        StartRoutine(HideAnimacijaBonusSpin());
      } else if (key == 1 && longSpin) {
        slowSpeed = true;
        if (animacijaBonusSpin) animacijaBonusSpin->SetActive(true);
      }
    }
  }
}

void VegasSlots::WinEffectsStep() {
  if (UserData* u = userData.get()) coinShowerEmission.SetEnabled(u->fluxCoins != u->coins);
  effectsTimer += Time::DeltaTime();
  if (effectsTimer >= kLinesCycle) effectsTimer = 0;
  const bool shown = effectsTimer < kLinesShownUntil;
  for (LineInfo& line : linesInfo.lineInfo) {
    if (line.winner && line.lineParent) line.lineParent->SetActive(shown);
  }
}

void VegasSlots::SettleBack() {
  const float t = Clamp01(static_cast<float>(reboundSpeed) * Time::DeltaTime());
  for (int j = 0; j < static_cast<int>(reelInfo.size()); ++j) {
    const ReelInfo& reel = reelInfo[j];
    if (!reel.spinning && reelY_[j] < reel.targetPosition) SetReelY(j, Lerp(reelY_[j], reel.targetPosition, t));
  }
}

Routine VegasSlots::HideAnimacijaBonusSpin() {
  co_await Seconds(kAnticipationHold);
  if (animacijaBonusSpin) animacijaBonusSpin->SetActive(false);
}

void VegasSlots::StopReel(int key) {
  ReelInfo& reel = reelInfo[key];
  reel.spinning = false;
  if (audioInfo.size() > 1 && audioInfo[1].audioClip && reel.reel) {
    if (auto* source = reel.reel->GetComponent<AudioSource>()) source->PlayOneShot(audioInfo[1].audioClip);
  }

  // A bonus symbol landing on a line in play, while every reel before this
  // one brought one too.
  for (int i = 0; i < lineCount && i < static_cast<int>(linesInfo.lineInfo.size()); ++i) {
    const std::vector<int>& numbers = linesInfo.lineInfo[i].lineNumbers;
    if (key >= static_cast<int>(numbers.size()) || numbers[key] >= static_cast<int>(faceIcons.size())) continue;
    const float value = static_cast<float>(faceIcons[numbers[key]]) + blankReel[key];
    if (value == static_cast<float>(bonusIconID) && tempBonusCounter >= key) {
      if (bonusSymbolAudio) bonusSymbolAudio->Play();
      tempBonusCounter += 1;
    }
  }

  if (key != numOfReels - 1) return;

  curSpinSpeed = 0;
  spinning = false;
  if (auto* source = GetComponent<AudioSource>()) source->Stop();
  tempBonusCounter = 0;

  UserData* u = userData.get();
  float total = 0;
  for (LineInfo& line : linesInfo.lineInfo) {
    if (line.winningValue > 0) total += line.winningValue;
    if (line.winningValue == 0 && u && u->counterBonus >= u->nextBonus && BonusSpinPanel) BonusSpinPanel->SetActive(true);
    if (!line.winner) continue;
    for (int j = 0; j < 3 && j < static_cast<int>(line.winningIconIDs.size()); ++j) {
      const int r = payoutOrder == PayoutOrder::fromLeft ? j : numOfReels - 1 - j;
      if (r < 0 || r >= static_cast<int>(reelInfo.size())) continue;
      std::vector<SlotInfo>& strip = reelInfo[r].slotOrder;
      const int s = static_cast<int>(strip.size()) - 1 - line.winningIconIDs[j];
      if (s >= 0 && s < static_cast<int>(strip.size())) strip[s].canAnimate = true;
    }
  }

  if (tempBonusState > 0) CallBonus();

  if (total / betAmounts[BetLevel()] > kBigWinBets) displayWinningEffects = true;

  if (total > 0) AddCoins(total, true);
  // Paid (or nothing to pay): the spin is no longer in flight.
  in_flight::Clear(in_flight::kSpinWin);
  in_flight::Commit();
  if (total > 0) {
    if (u) u->winDoubleBet = true;
    if (buttonInfo.size() > 5) {
      ButtonInfo& offer = buttonInfo[5];
      tempButtonUp = offer.buttonUp;
      tempButtonDown = offer.buttonDown;
      offer.buttonDown = winBetButtonDown;
    }
    // One blink at a time, whatever an earlier offer left running.
    StopRoutine(blinkWinBet_);
    blinkWinBet_ = StartRoutine(BlinkWinBet());
  } else if (u) {
    u->winDoubleBet = false;
  }

  AwardFreeSpins();

  if (displayWinningEffects) StartRoutine(ShowBigWin());

  for (int r = 0; r < static_cast<int>(reelInfo.size()); ++r) {
    const int length = static_cast<int>(reelInfo[r].slotOrder.size());
    for (int k = 1; k <= 3; ++k) StartRoutine(CheckForAnimatedIcons(r, length - k));
  }

  UpdateText();
}

Routine VegasSlots::ShowBigWin() {
  if (bigWin) bigWin->SetActive(true);
  co_await Seconds(kBigWinSeconds);
  if (bigWin) bigWin->SetActive(false);
}

Routine VegasSlots::CheckForAnimatedIcons(int r, int s) {
  if (r < 0 || r >= static_cast<int>(reelInfo.size())) co_return;
  if (s < 0 || s >= static_cast<int>(reelInfo[r].slotOrder.size())) co_return;
  const SlotInfo& slot = reelInfo[r].slotOrder[s];
  if (!slot.canAnimate || slot.ID < 0 || slot.ID >= static_cast<int>(iconInfo.size())) co_return;
  // The strip is rebuilt at the next spin; the animation follows the object
  // it started on, never a newer one at the same index.
  Ref<GameObject> object = slot.sprite;
  const IconInfo& icon = iconInfo[slot.ID];
  const std::vector<SpritePtr> frames = icon.spriteAnimation;
  const float frameSeconds = icon.animatedFramesPerSecond;
  if (frames.empty()) co_return;
  auto show = [&object](const SpritePtr& frame) {
    if (!frame || !object) return;
    if (auto* renderer = object->GetComponent<SpriteRenderer>()) renderer->sprite = frame;
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    show(frames[i]);
    if (spinning) continue;
    co_await Seconds(frameSeconds);
    if (!spinning && i + 1 == frames.size()) {
      show(frames[0]);
      // Only while the strip it started on still stands.
      if (r < static_cast<int>(reelInfo.size()) && s < static_cast<int>(reelInfo[r].slotOrder.size()) &&
          reelInfo[r].slotOrder[s].sprite.get() == object.get() && object) {
        reelInfo[r].slotOrder[s].canAnimate = false;
      }
    }
  }
}

}  // namespace zen
