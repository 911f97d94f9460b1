// VegasSlots: the bonus rotation, the free bonus offered every 30 spins and
// the pick bonus played in the slot scene: the reels give way to a room of
// closed chests seen by the bonus camera, the player opens as many as there
// are picks, each holding a prize times the bet, and the sum is paid with
// the count-up when the result panel's button is pressed.
//
// Sections: [rotation] [free bonus offer] [pick bonus] [result] [per frame]
// [prize texts] [keys and panel buttons]
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/animation.h"
#include "game/profile/user_data.h"
#include "game/slots/bonus_rules.h"
#include "game/slots/coins_in_flight.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kIntroSeconds = 3.1f;
constexpr float kRoomSetUpSeconds = 0.5f;
constexpr float kLastPickSeconds = 1.0f;
constexpr float kResultSeconds = 2.0f;
constexpr float kResultTailSeconds = 0.3f;
constexpr float kPanelCloseSeconds = 0.5f;
// Colliders farther than this along the ray from the camera are not hit, for chests and panel
// buttons alike.
constexpr float kRayLength = 100;

// The size test comes before the entry is indexed, so a short audio table means silence and not a
// bad read. The volume is written to the source itself and stays there after the call.
void PlayOnce(AudioSource* source, const std::vector<AudioInfo>& audio, size_t entry) {
  if (!source || audio.size() <= entry || !audio[entry].audioClip) return;
  source->volume = audio[entry].audioVolume;
  source->PlayOneShot(audio[entry].audioClip);
}

// The collider flag doubles as the "still closed" mark of a chest: BonusFade sets it, ClickBonus
// clears it and BonusKeys reads it.
void SetChest(GameObject& chest, bool renderer, bool collider) {
  if (auto* r = chest.GetComponent<SpriteRenderer>()) r->enabled = renderer;
  if (auto* c = chest.GetComponent<Collider>()) c->enabled = collider;
}

bool Showing(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }

}  // namespace

// ---- [rotation] ---------------------------------------------------------------------

void VegasSlots::CallBonus() {
  if (!userData) return;
  // The rotation moves on first, so the switch below starts the game just chosen and not the last
  // one.
  SetNextBonus();
  static constexpr const char* kNames[] = {"pick bonus", "wheel", "memory", "dice", "horse race"};
  // bonusGame counts from 1 and the names from 0, so 1 gives "pick bonus"; the range test guards
  // the array.
  if (userData->bonusGame >= 1 && userData->bonusGame <= slots::kBonusGames)
    Log::Info(Str("Bonus game: ", kNames[userData->bonusGame - 1]));
  switch (static_cast<slots::BonusGame>(userData->bonusGame)) {
    case slots::BonusGame::PickBonus:
      // Callers leave the number of picks in tempBonusState before CallBonus. It has to be copied
      // here, since BonusFade sets tempBonusState to 0 after the intro.
      picks = tempBonusState;
      StartRoutine(BonusFade());
      break;
    case slots::BonusGame::Wheel: StartRoutine(Wheel()); break;
    case slots::BonusGame::Memory: StartRoutine(Memory()); break;
    case slots::BonusGame::Dice: StartRoutine(Dice()); break;
    case slots::BonusGame::HorseRace: StartRoutine(HorceRace()); break;
  }
}

void VegasSlots::SetNextBonus() {
  if (!userData) return;
  userData->bonusGame = slots::NextBonusGame(userData->bonusGame);
  // Kept at once, so a game that ends inside a bonus does not give the same
  // bonus twice.
  Prefs::SetInt(profile_keys::kBonusGame, userData->bonusGame);
}

// ---- [free bonus offer] ------------------------------------------------------------------

void VegasSlots::BonusSpinWin() {
  // Must be set before CallBonus, which turns it into the picks if the rotation lands on the pick
  // bonus.
  tempBonusState = 3;
  CallBonus();
  StartRoutine(ClosePanel(BonusSpinPanel));
  if (userData) userData->counterBonus = 0;
  LightenButtons();
}

// The handle is taken by value, so the routine holds its own across the wait.
Routine VegasSlots::ClosePanel(Ref<GameObject> panel) {
  if (!panel) co_return;
  for (Animator* a : panel->GetComponentsInChildren<Animator>()) {
    a->SetBool("close", true);
    // Only the first animator found gets the close flag.
    break;
  }
  co_await Seconds(kPanelCloseSeconds);
  // Tested again because the panel may have gone during the wait.
  if (panel) panel->SetActive(false);
}

// ---- [pick bonus] -------------------------------------------------------------------------

void VegasSlots::RandomArrangement(std::vector<float>& values) {
  slots::SingleCycleShuffle(std::span<float>(values), Random::Generator());
}

// Sets up the room in stages: the intro word, then reels off and chests filled, then the slot
// camera off. The routine ends there; play goes on through ClickBonus, CheckPicks and EndBonusGame
// until aCharyBack pays and undoes this set-up.
Routine VegasSlots::BonusFade() {
  if (userData) {
    // Locks the machine: ClickGateOpen and ControlsRefused both test this flag, and it stays set
    // until aCharyBack clears it.
    userData->inBonusGame = true;
    userData->RecordBonusGame();
  }
  if (scatterObject && scatterObject->ActiveSelf()) scatterObject->SetActive(false);
  if (bonusInfo.bonusAmountText) bonusInfo.bonusAmountText->text = std::to_string(tempBonusState);
  if (bonusInfo.bonusInfoParent) bonusInfo.bonusInfoParent->SetActive(true);
  // Chest i takes entry i further down, so shuffling the prizes is what changes the contents of
  // the chests. The list itself is reordered and stays so.
  RandomArrangement(bonusInfo.winningAmounts);
  if (auto* own = GetComponent<AudioSource>(); own && own->IsPlaying()) own->Stop();
  PlayOnce(specialAudio.get(), audioInfo, 3);
  if (bonusInfo.bonusText) {
    bonusInfo.bonusText->SetActive(true);
    if (auto* a = bonusInfo.bonusText->GetComponent<Animation>()) a->Play("ShowBonusWord");
  }
  co_await Seconds(kIntroSeconds);

  tempBonusState = 0;
  if (bonusInfo.bonusText) bonusInfo.bonusText->SetActive(false);
  displayWinningEffects = false;
  coinShowerEmission.SetEnabled(false);
  for (LineInfo& line : linesInfo.lineInfo) {
    if (line.lineParent) line.lineParent->SetActive(false);
  }
  // Only the target is set here; BonusFadeStep moves the colours and the music towards it frame by
  // frame.
  fadeValue = 0;
  if (userData) userData->fluxCoins = userData->coins;
  for (ReelInfo& reel : reelInfo) {
    if (reel.reel) reel.reel->SetActive(false);
  }
  PlayOnce(specialAudio.get(), audioInfo, 4);
  if (GameObject* room = bonusInfo.bonusBackground.get()) {
    if (auto* a = room->GetComponent<Animation>()) a->Play("BonusStart");
    if (audioInfo.size() > 5 && audioInfo[5].audioClip) {
      if (auto* music = room->GetComponent<AudioSource>()) {
        music->clip = audioInfo[5].audioClip;
        music->loop = true;
        // Starts silent, and BonusFadeStep raises it towards 1 - fadeValue, that is from 0 to 1.
        music->volume = 0;
        music->Play();
      }
    }
  }
  // The bet of the current level alone, without the line count that TotalBet multiplies in.
  const float bet = betAmounts[BetLevel()];
  for (size_t i = 0; i < bonusInfo.bonusItemInfo.size(); ++i) {
    GameObject* chest = bonusInfo.bonusItemInfo[i].object.get();
    // A missing chest is skipped but still uses up its index, so the others keep their own prizes.
    if (!chest) continue;
    SetChest(*chest, true, true);
    // The machine file has at least one prize per chest; a short list pays 0.
    const float base = i < bonusInfo.winningAmounts.size() ? bonusInfo.winningAmounts[i] : 0.0f;
    // Prizes are fixed before the first pick, so the order of opening does not change what a chest
    // holds.
    if (auto* v = chest->GetComponent<BonusObjectValue>()) v->Value = slots::PickPrize(base, bet);
  }
  selectedChest_ = 0;
  if (chestSelector) chestSelector->SetActive(true);
  if (bonusWinText) bonusWinText->text = "0";
  co_await Seconds(kRoomSetUpSeconds);

  if (slotCamera) {
    if (auto* cam = slotCamera->GetComponent<Camera>()) cam->SetEnabled(false);
  }
}

// Does not check the picks left; Press and BonusKeys do that before calling. The position has y
// counted from the bottom of the screen.
void VegasSlots::ClickBonus(Vec3 position) {
  Camera* cam = bonusInfo.bonusCamera.get();
  if (!cam) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(cam->ScreenPointToRay({position.x, position.y, 0}), kRayLength);
  // A press that misses the chests costs nothing, since picks drops only further down.
  if (!hit || !hit->gameObject || hit->gameObject->tag != "Item") return;
  GameObject& chest = *hit->gameObject;

  if (audioInfo.size() > 6 && audioInfo[6].audioClip) {
    if (auto* pick = cam->GetComponent<AudioSource>()) {
      pick->volume = audioInfo[6].audioVolume;
      pick->PlayOneShot(audioInfo[6].audioClip);
    }
  }
  auto* value = chest.GetComponent<BonusObjectValue>();
  // A chest without a value component adds nothing to the sum but still uses a pick.
  if (value) {
    bonusWinnings += value->Value;
    value->displayValue = true;
  }
  if (auto* r = chest.GetComponent<SpriteRenderer>()) {
    // Saved before the sprite is replaced, because CloseChest needs it to restore the room.
    closedChest = r->sprite;
    r->sprite = openChest;
  }
  if (auto* c = chest.GetComponent<Collider>()) c->enabled = false;
  if (auto* a = chest.GetComponent<Animation>()) a->Play("ChestOpen");
  // The chests opened so far are the player's even if the game ends now.
  in_flight::Set(in_flight::kPickBonus, bonusWinnings);
  // The running total is stored, not the single prize: chests of 50 and 20 store 50, then 70.
  in_flight::Commit();
  if (bonusWinText) bonusWinText->text = FormatGeneral(bonusWinnings);

  picks -= 1;
  if (bonusInfo.bonusAmountText) bonusInfo.bonusAmountText->text = std::to_string(picks);
  StartRoutine(CheckPicks());
}

Routine VegasSlots::CheckPicks() {
  // Started after each pick, but only the pick that reaches 0 goes on: with three picks the counts
  // are 2, 1, 0, and the first two routines end here.
  if (picks != 0) co_return;
  co_await Seconds(kLastPickSeconds);
  StartRoutine(EndBonusGame());
}

// ---- [result] ------------------------------------------------------------------------------

Routine VegasSlots::EndBonusGame() {
  // Nothing is paid yet. Showing this panel is what lets BonusKeys and PressResultPanel call
  // aCharyBack, which pays.
  if (endTextForChary) endTextForChary->SetActive(true);
  if (CharyScoreText) CharyScoreText->text = FormatGeneral(bonusWinnings) + " COINS";
  picks = 0;
  if (userData && userData->winDoubleBet) setDefaultButtonLeaderBoard();
  if (bonusInfo.bonusInfoParent) bonusInfo.bonusInfoParent->SetActive(false);
  if (chestSelector) chestSelector->SetActive(false);
  for (BonusItemInfo& item : bonusInfo.bonusItemInfo) {
    if (!item.object) continue;
    SetChest(*item.object, false, false);
    // Prizes of the unopened chests are revealed too. DrawPrizeTexts looks at displayValue and not
    // at the renderer, so the texts stay while the chests are hidden.
    if (auto* v = item.object->GetComponent<BonusObjectValue>()) v->displayValue = true;
  }
  co_await Seconds(kResultSeconds);
  co_await Seconds(kResultTailSeconds);
}

void VegasSlots::aCharyBack() {
  if (GameObject* room = bonusInfo.bonusBackground.get()) {
    if (auto* a = room->GetComponent<Animation>(); a && a->HasClip("BonusEnd")) a->Play("BonusEnd");
  }
  if (audioInfo.size() > 7 && audioInfo[7].audioClip && specialAudio) {
    specialAudio->volume = audioInfo[7].audioVolume;
    specialAudio->PlayOneShot(audioInfo[7].audioClip);
  }
  if (userData) userData->inBonusGame = false;
  for (BonusItemInfo& item : bonusInfo.bonusItemInfo) {
    if (!item.object) continue;
    if (auto* v = item.object->GetComponent<BonusObjectValue>()) v->displayValue = false;
  }
  // Both callers require this panel to be showing, so hiding it keeps a second press from paying
  // again.
  if (endTextForChary) endTextForChary->SetActive(false);
  if (userData) userData->winDoubleBet = false;

  if (slotCamera) {
    if (auto* cam = slotCamera->GetComponent<Camera>()) cam->SetEnabled(true);
  }
  fadeValue = 1;

  // The pay and the closing of its carrier go into one commit.
  AddCoins(bonusWinnings, true);
  in_flight::Clear(in_flight::kPickBonus);
  in_flight::Commit();
  // Cleared only after AddCoins has used it; ClickBonus adds to this sum, so the next bonus must
  // start from 0.
  bonusWinnings = 0;
  displayWinningEffects = true;
  UpdateText();

  if (GameObject* room = bonusInfo.bonusBackground.get()) {
    if (auto* music = room->GetComponent<AudioSource>(); music && music->IsPlaying()) music->Stop();
  }
  for (ReelInfo& reel : reelInfo) {
    if (reel.reel) reel.reel->SetActive(true);
  }
  CloseChest();

  if (userData) {
    userData->interstitialBonusCounter += 1;
    // From 0 the counter becomes 1, passes and returns to 0, so the call comes on each return from
    // the room. A negative start delays it: -2 takes three returns.
    if (userData->interstitialBonusCounter > 0) {
      userData->interstitialBonusCounter = 0;
      InterstitialAds();
    }
  }
}

void VegasSlots::CloseChest() {
  // No sprite is remembered until a chest has been opened, and until then there is nothing to
  // restore.
  if (!closedChest) return;
  for (BonusItemInfo& item : bonusInfo.bonusItemInfo) {
    if (!item.object) continue;
    // One remembered picture goes to all the chests, so they are expected to look alike when
    // closed.
    if (auto* r = item.object->GetComponent<SpriteRenderer>()) r->sprite = closedChest;
  }
}

// ---- [per frame] -----------------------------------------------------------------------------

void VegasSlots::BonusFadeStep() {
  // Using the frame time as the step gives one unit per second at any frame rate, so a full fade
  // takes about a second.
  const float step = Time::DeltaTime();
  for (Ref<SpriteRenderer>& r : bonusInfo.fadeObjects) {
    if (!r || r->color.a == fadeValue) continue;
    r->color.a = MoveTowards(r->color.a, fadeValue, step);
  }
  for (Ref<TextLabel>& t : fadeLabels) {
    if (!t || t->color.a == fadeValue) continue;
    t->color.a = MoveTowards(t->color.a, fadeValue, step);
  }
  if (userData && userData->inBonusGame && bonusInfo.bonusBackground) {
    if (auto* music = bonusInfo.bonusBackground->GetComponent<AudioSource>()) {
      // Runs opposite to the fade: as fadeValue goes to 0 the music goes to 1.
      music->volume = MoveTowards(music->volume, 1 - fadeValue, step);
    }
  }
}

// ---- [prize texts] ----------------------------------------------------------------------------

void VegasSlots::DrawOutline(Rect r, const std::string& text, Color outColor) {
  GUIStyle& style = GUI::CurrentSkin().label;
  const Color remembered = GUI::color;
  GUI::color = outColor;
  // Four copies, each shifted by one unit, form the outline; the text itself must come last to lie
  // on top.
  GUI::Label({r.x - 1, r.y, r.width, r.height}, GUIContent(text), style);
  GUI::Label({r.x + 1, r.y, r.width, r.height}, GUIContent(text), style);
  GUI::Label({r.x, r.y - 1, r.width, r.height}, GUIContent(text), style);
  GUI::Label({r.x, r.y + 1, r.width, r.height}, GUIContent(text), style);
  // The caller's colour, opacity included, is put back before the last label, so it has to be set
  // before the call.
  GUI::color = remembered;
  GUI::Label(r, GUIContent(text), style);
}

void VegasSlots::DrawPrizeTexts() {
  GUIStyle& label = GUI::CurrentSkin().label;
  label.alignment = TextAnchor::MiddleCenter;
  label.bold = true;
  if (!userData || !userData->inBonusGame || !bonusInfo.bonusCamera) return;
  Camera& cam = *bonusInfo.bonusCamera;
  // The rectangles below are in screen pixels, so no layout scaling may be left in the matrix.
  GUI::matrix = Mat4::Identity();
  const float s = Screen::Width() / native_width;
  for (BonusItemInfo& item : bonusInfo.bonusItemInfo) {
    if (!item.object) continue;
    auto* v = item.object->GetComponent<BonusObjectValue>();
    if (!v || !v->displayValue) continue;
    Vec3 p = cam.WorldToScreenPoint(item.object->transform.Position());
    // The camera counts y from the bottom and the GUI from the top: on a screen 720 high, 700
    // becomes 20.
    p.y = Screen::Height() - p.y;
    // Each frame closes a share of the remaining gap, so a text appears quickly at first and then
    // ever more slowly.
    item.valueOpacity = Lerp(item.valueOpacity, 1.0f, Time::DeltaTime());
    GUI::color = Color(1, 1, 1, item.valueOpacity);
    // Cut to a whole size: a scale of 1.3 gives 31.2, drawn as 31.
    label.fontSize = static_cast<float>(static_cast<int>(24 * s));
    const Rect r{p.x - 50 * s, p.y - 40 * s, 100 * s, 80 * s};
    DrawOutline(r, FormatGeneral(v->Value), Color(0, 0, 0, 1));
  }
  GUI::color = Color::White();
}

// ---- [keys and panel buttons] ------------------------------------------------------------------

std::optional<Vec2> VegasSlots::ChestScreenPoint(int chest) const {
  if (!bonusInfo.bonusCamera || chest < 0 || chest >= static_cast<int>(bonusInfo.bonusItemInfo.size())) return {};
  const GameObject* g = bonusInfo.bonusItemInfo[chest].object.get();
  if (!g) return {};
  const Vec3 s = bonusInfo.bonusCamera->WorldToScreenPoint(g->transform.Position());
  // This y counts from the top, so BonusKeys turns it back for ClickBonus: at height 720, 500
  // becomes 220 here and 500 again there.
  return Vec2{s.x, Screen::Height() - s.y};
}

// Left and Right choose a chest (passing over the opened ones), Space or
// Enter open it exactly as a tap on it would; on the result panel they press
// its button. The free bonus offer takes the same keys.
void VegasSlots::BonusKeys() {
  UserData* u = userData.get();
  if (!u) return;
  const bool open = Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return);
  if (Showing(BonusSpinPanel) && !u->inBonusGame) {
    if (open) BonusSpinWin();
    return;
  }
  if (!u->inBonusGame || u->inExternalBonusGame) return;
  if (Showing(endTextForChary)) {
    if (open) aCharyBack();
    return;
  }
  // Has to follow the result panel test: picks is 0 while that panel shows, and returning earlier
  // would leave its button without keys.
  if (picks <= 0) return;
  const int n = static_cast<int>(bonusInfo.bonusItemInfo.size());
  if (n == 0) return;
  auto closed = [&](int i) {
    const GameObject* g = bonusInfo.bonusItemInfo[i].object.get();
    const Collider* c = g ? g->GetComponent<Collider>() : nullptr;
    // A missing chest or one without a collider counts as opened and is passed over.
    return c && c->enabled;
  };
  int dir = 0;
  if (Input::GetKeyDown(KeyCode::Right)) dir = 1;
  if (Input::GetKeyDown(KeyCode::Left)) dir = -1;
  // Also runs without an arrow key when the chosen chest has been opened; the selector then moves
  // right to the next closed one.
  if (dir != 0 || !closed(std::clamp(selectedChest_, 0, n - 1))) {
    const int step = dir == 0 ? 1 : dir;
    int i = std::clamp(selectedChest_, 0, n - 1);
    for (int k = 0; k < n; ++k) {
      // Adding n keeps the sum from going negative: with 5 chests, Left from 0 gives (0 - 1 + 5) %
      // 5 = 4. If no chest is closed, n steps lead back to the start.
      i = (i + step + n) % n;
      if (closed(i)) break;
    }
    selectedChest_ = i;
  }
  if (chestSelector) {
    if (const GameObject* g = bonusInfo.bonusItemInfo[selectedChest_].object.get()) {
      chestSelector->transform.SetPosition(g->transform.Position() + Vec3{0, 0, 0.1f});
    }
  }
  if (open) {
    if (std::optional<Vec2> at = ChestScreenPoint(selectedChest_)) ClickBonus({at->x, Screen::Height() - at->y, 0});
  }
}

void VegasSlots::PressResultPanel(Vec3 position) {
  // Press calls this for every press, whatever is on screen, so the method itself must check that
  // the panel is up.
  if (!Showing(endTextForChary) || !charyBackButton || !bonusInfo.bonusCamera) return;
  const Ray ray = bonusInfo.bonusCamera->ScreenPointToRay({position.x, position.y, 0});
  const std::optional<RaycastHit> hit = Physics::Raycast(ray, kRayLength);
  if (hit && hit->gameObject == charyBackButton.get()) aCharyBack();
}

void VegasSlots::PressOfferPanel(Vec3 position) {
  if (!Showing(BonusSpinPanel) || !bonusSpinButton) return;
  // The offer is seen by this object's own camera, while the result panel is hit through the bonus
  // camera. Click cannot reach the offer's button, as ClickGateOpen is false while the offer
  // shows.
  auto* camera = GetComponent<Camera>();
  if (!camera) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay({position.x, position.y, 0}), kRayLength);
  if (hit && hit->gameObject == bonusSpinButton.get()) BonusSpinWin();
}

}  // namespace zen
