/*
 * Runs the prize wheel from set-up to payout. Start applies the theme and SetupWheel lays out the
 * segments and starts the light show, a chain of routines that each start the next one. StartSpin
 * stops that chain, draws a stop angle and hands over to SpinTheWheel, which turns the wheel frame
 * by frame and then calls RewardPlayer. The prize comes from _selectReward, which must name the
 * segment at the pointer by the time the wheel stops. Once spinend is false, Update blinks that
 * segment. UIManager supplies the skin lists and takes the coins.
 */
#include "game/minigames/wheel/spin_wheel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "game/minigames/wheel/chunk_slice.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "game/minigames/wheel/ui_manager.h"
#include "game/slots/score_holders.h"

namespace zen::Vantrel {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
Ref<SpinWheel>& Held() {
  static Ref<SpinWheel> held;
  return held;
}
// Overlapping strikes need separate voices, so this is how many clicks can sound at once.
constexpr int kClickVoices = 5;
// How far the pointer flicks when a dot strikes it, and how fast it falls back.
constexpr float kFlapDegrees = 16;
// Share of the remaining flick lost per second, scaled by the frame time in Update.
constexpr float kFlapReturnPerSecond = 9;
}  // namespace

// --- [instance and selection] ----------------------------------------------

SpinWheel* SpinWheel::Instance() {
  // The search is repeated whenever the held reference is empty, so a wheel in a freshly loaded
  // scene can still be found.
  Ref<SpinWheel>& held = Held();
  if (!held.get()) held = Ref<SpinWheel>(FindObjectOfType<SpinWheel>());
  return held.get();
}

// With 16 rewards, 20 becomes 15 and -1 becomes 0. The inner max keeps the upper bound at 0 for an
// empty table, because std::clamp needs its low bound not to exceed its high one; RewardPlayer
// then rejects index 0.
void SpinWheel::SetSelectedReward(int value) {
  const int n = static_cast<int>(SpinWheelSetup::Instance().rewarItem.size());
  _selectReward = std::clamp(value, 0, std::max(0, n - 1));
}

// --- [set-up and themes] ----------------------------------------------------

void SpinWheel::Start() {
  // The theme comes first because SetupWheel puts the chosen border and arrow sprites on their
  // renderers.
  ApplyTheme(static_cast<int>(SpinWheelSetup::Instance().theme));
  SetupWheel();
  if (Dropdown* d = dropDown.get()) d->onValueChanged.AddListener(this, [this](int v) { OnThemeChanged(v); });
}

// Picks by position from the skin lists that UIManager::Awake fills, so Awake must have run. The
// four required sprites are checked before the first assignment, so a theme is never half applied.
// Only element [0] of chunkSp and pointSp changes; the lit sprites in [1] stay as the scene set
// them.
void SpinWheel::ApplyTheme(int index) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  auto pick = [index](const std::vector<SpritePtr>& list) -> SpritePtr {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
  };
  // A theme that some folder lacks cannot be applied: keep what is shown.
  if (!pick(ui->chunkSp) || !pick(ui->dotSp) || !pick(ui->circleBorderSp) || !pick(ui->arrowSp)) {
    Log::Error(Str("Wheel theme ", index, " is not in every skin folder; the theme stays as it is"));
    return;
  }
  chunkSp[0] = pick(ui->chunkSp);
  pointSp[0] = pick(ui->dotSp);
  circleBorderSp = pick(ui->circleBorderSp);
  arrowBgSp = pick(ui->arrowSp);
  // The second segment colour is optional: a theme without one keeps the previous colour.
  if (SpritePtr alt = pick(ui->chunkAltSp)) chunkAltSp = alt;
}

void SpinWheel::SetupWheel() {
  spinning = false;
  // 16 rewards give 22.5 degrees each.
  anglePerItem = AnglePerItem(static_cast<int>(SpinWheelSetup::Instance().rewarItem.size()));
  chunkSlices.clear();
  if (GameObject* parent = chunksParent.get())
    for (ChunkSlice* c : parent->GetComponentsInChildren<ChunkSlice>(true)) chunkSlices.emplace_back(c);
  // A slice's place in this list is its segment number, which Chunk, SegmentAngle and the reward
  // table all go by. Both limits matter: extra slices are not placed, and a scene with fewer
  // slices is not read past its end.
  for (int i = 0; i < kWheelSegmentCount && i < static_cast<int>(chunkSlices.size()); ++i) {
    if (ChunkSlice* c = chunkSlices[i].get())
      c->gameObject->transform.localRotation = Quat::Euler(0, 0, SegmentAngle(i, anglePerItem));
  }
  if (SpriteRenderer* r = circleBorderSpRend.get()) r->sprite = circleBorderSp;
  if (SpriteRenderer* r = arrowBgSpRend.get()) r->sprite = arrowBgSp;
  // The click voices are made once and reused for every strike.
  if (audSource.empty()) {
    for (int i = 0; i < kClickVoices; ++i) {
      auto* a = gameObject->AddComponent<AudioSource>();
      a->playOnAwake = false;
      a->loop = false;
      a->volume = 0.55f;
      audSource.emplace_back(a);
    }
  }
  WheelAnimation(true);
}

void SpinWheel::SetWheelTheme(int index) {
  ApplyTheme(index);
  if (SpriteRenderer* r = circleBorderSpRend.get()) r->sprite = circleBorderSp;
  if (SpriteRenderer* r = arrowBgSpRend.get()) r->sprite = arrowBgSp;
}

void SpinWheel::OnThemeChanged(int themeID) { SetWheelTheme(themeID); }

// --- [light show] -----------------------------------------------------------

void SpinWheel::WheelAnimation(bool playAnim) {
  // Faces are reset both when the show starts and when it stops, so a segment caught in
  // mid-pattern is not left showing.
  for (const Ref<ChunkSlice>& r : chunkSlices) {
    if (ChunkSlice* c = r.get()) {
      c->AnimatePoints(playAnim);
      c->ShowFace(false);
    }
  }
  // Stopping ends every routine of this object, a running spin included, so StartSpin has to call
  // this before it starts SpinTheWheel.
  if (playAnim) StartRoutine(PlayLoopRoutine(chunkSp[0], chunkSp[1]));
  else StopAllRoutines();
}

// One round of the light show: it paints the segments alternately with sp1 and sp2, then starts
// the running pattern. The sprites are passed by value, so a theme change reaches the show when
// the next round begins.
Routine SpinWheel::PlayLoopRoutine(SpritePtr sp1, SpritePtr sp2) {
  co_await Seconds(0.2f);
  count += 1;
  for (size_t i = 0; i < chunkSlices.size(); ++i)
    if (ChunkSlice* c = chunkSlices[i].get(); c && c->spRend.get()) c->spRend->sprite = i % 2 == 0 ? sp1 : sp2;
  const int r = Random::Range(10, 25);
  if (count < r) StartRoutine(PlayChunkPatternRoutineBack(0));
  else StartRoutine(PlayChunkPatternRoutine(0));
}

// Lets the pattern routines and Update use an index without checking it first; an out-of-range
// index gives null.
ChunkSlice* SpinWheel::Chunk(int index) const {
  return index >= 0 && index < static_cast<int>(chunkSlices.size()) ? chunkSlices[index].get() : nullptr;
}

// Shows one segment's face for 0.1 seconds, then starts itself for the next index. At index 16 it
// resets count and begins a new round.
Routine SpinWheel::PlayChunkPatternRoutine(int index) {
  if (index < kWheelSegmentCount) {
    if (ChunkSlice* c = Chunk(index)) c->ShowFace(true);
    co_await Seconds(0.1f);
    // Looked up again because the list or the slice may have changed during the wait.
    if (ChunkSlice* c = Chunk(index)) c->ShowFace(false);
    co_await Seconds(0);
    StartRoutine(PlayChunkPatternRoutine(index + 1));
  } else {
    count = 0;
    StartRoutine(PlayLoopRoutine(chunkSp[0], chunkSp[1]));
  }
}

// Plays the step the other way round, hiding first and showing after, then joins the normal
// pattern at the next segment.
Routine SpinWheel::PlayChunkPatternRoutineBack(int index) {
  if (ChunkSlice* c = Chunk(index)) c->ShowFace(false);
  co_await Seconds(0.1f);
  if (ChunkSlice* c = Chunk(index)) c->ShowFace(true);
  co_await Seconds(0);
  StartRoutine(PlayChunkPatternRoutine(index + 1));
}

// --- [dot strikes] ----------------------------------------------------------

void SpinWheel::HitStart(SpriteRenderer* sp) {
  PlayHitClip();
  if (sp) sp->sprite = pointSp[1];
  flap_ = kFlapDegrees;
}

void SpinWheel::HitEnd(SpriteRenderer* sp) {
  if (sp) sp->sprite = pointSp[0];
}

// Uses the first idle voice. When all of them are busy the strike stays silent rather than cutting
// off a click.
void SpinWheel::PlayHitClip() {
  for (const Ref<AudioSource>& r : audSource) {
    AudioSource* a = r.get();
    if (!a || a->IsPlaying()) continue;
    a->clip = pointHitSound;
    a->Play();
    return;
  }
}

// --- [the spin] -------------------------------------------------------------

float SpinWheel::WheelAngle() const {
  float z = std::fmod(gameObject->transform.EulerAngles().z, 360.0f);
  // fmod keeps the sign, so -22.5 becomes 337.5.
  if (z < 0) z += 360;
  // Adding 360 to a tiny negative float can round to exactly 360, which would break the promised
  // range.
  return z >= 360 ? 0 : z;
}

void SpinWheel::StartSpin() {
  if (spinning) return;
  // Scales both the duration and the number of turns: a 2 gives 10 seconds and, at speed 3, six
  // full turns.
  randomTime = Random::Range(1, 3);
  const int a = Random::Range(0, kWheelSegmentCount);
  WheelAnimation(false);
  const float time = 5.0f * static_cast<float>(randomTime);
  const float maxAngle = StopAngle(SpinWheelSetup::Instance().speed, randomTime, a, anglePerItem);
  StartRoutine(SpinTheWheel(time, maxAngle));
  if (AudioSource* e = effects.get(); e && spinSound) e->PlayOneShot(spinSound, 0.8f);
}

Routine SpinWheel::SpinTheWheel(float time, float maxAngle) {
  spinning = true;
  float t = 0;
  const float start = WheelAngle();
  // Measured from the current angle, so the wheel ends at maxAngle wherever it starts. From 45 to
  // 1507.5 it turns 1462.5 degrees.
  const float delta = maxAngle - start;
  while (t < time) {
    const float angle = delta * animationCurve.Evaluate(t / time);
    gameObject->transform.SetRotation(Quat::Euler(0, 0, start + angle));
    t += Time::DeltaTime();
    co_await NextFrame();
  }
  // The loop ends once t reaches time, usually without a frame at exactly 1 on the curve, so the
  // final angle is set outright.
  gameObject->transform.SetRotation(Quat::Euler(0, 0, start + delta));
  WheelAnimation(false);
  // Paid after the final rotation and before spinning is cleared, so StartSpin refuses a new turn
  // until the prize is settled.
  RewardPlayer();
  spinning = false;
  if (GameObject* g = starttext.get()) g->SetActive(false);
  if (GameObject* g = scoreimage.get()) g->SetActive(true);
  if (GameObject* g = scoretext.get()) g->SetActive(true);
  if (Button* b = buttoncollect.get()) b->gameObject->SetActive(true);
  // Lets Update start blinking the chosen segment.
  spinend = false;
}

// --- [reward and blink] -----------------------------------------------------

void SpinWheel::RewardPlayer() {
  Log::Info(Str("You have won ", SelectedReward()));
  UIManager* ui = UIManager::Instance();
  // Called before the range check, so the turn buttons are updated even when the reward table has
  // no entry to pay.
  if (ui) ui->SpinCompleted();
  const std::vector<RewardItem>& items = SpinWheelSetup::Instance().rewarItem;
  if (SelectedReward() >= static_cast<int>(items.size())) return;
  const RewardItem& r = items[SelectedReward()];
  const bool coin = r.rewardType == RewardType::Coin;
  if (coin && ui) ui->ManipulateCoins(r.rewardQuantity);

  // What the player sees and hears of it.
  if (Text* t = resultCaption.get()) {
    std::string kind = RewardTypeName(r.rewardType);
    // std::toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& ch : kind) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    t->text = coin ? "YOU WIN" : "A " + kind + " - NO COINS THIS TIME";
  }
  AudioSource* e = effects.get();
  AudioClipPtr clip = !coin ? noWinSound : (r.rewardQuantity >= 1000 ? bigWinSound : winSound);
  if (e && clip) e->PlayOneShot(clip, 0.8f);
  // One particle per 25 coins, held between 12 and 80: 100 coins would give 4 and emits 12, 1000
  // emits 40, 5000 would give 200 and emits 80.
  if (ParticleSystem* p = coinBurst.get(); p && coin && r.rewardQuantity > 0)
    p->Emit(std::clamp(r.rewardQuantity / 25, 12, 80));
}

void SpinWheel::Update() {
  const float dt = Time::DeltaTime();
  if (GameObject* p = pointerFlap.get()) {
    // The first term shrinks the flick in proportion and the 8 degrees per second make it actually
    // reach zero. At 0.02 seconds, 16 falls to 16 - 2.88 - 0.16 = 12.96. The min stops a long
    // frame from overshooting.
    flap_ = std::max(0.0f, flap_ - flap_ * std::min(1.0f, kFlapReturnPerSecond * dt) - 8 * dt);
    p->transform.localRotation = Quat::Euler(0, 0, flap_);
  }
  timer -= dt;
  if (timer > 0 || spinend) return;
  ChunkSlice* c = Chunk(SelectedReward());
  SpriteRenderer* face = c ? c->spRend.get() : nullptr;
  if (!face) return;
  // Swaps plain and lit at each expiry of the timer. A face with some other sprite is left alone,
  // and the timer is not restarted, so it is looked at again next frame.
  if (face->sprite == chunkSp[0]) face->sprite = chunkSp[1];
  else if (face->sprite == chunkSp[1]) face->sprite = chunkSp[0];
  else return;
  timer = vracanjetajmera;
}

// --- [return] ---------------------------------------------------------------

void SpinWheel::Collectbutton() {
  SceneManager::LoadScene(DefData::mainScene);
}

}  // namespace zen::Vantrel
