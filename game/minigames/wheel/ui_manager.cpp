/*
 * Manages the turns and the coin balance of the wheel scene. Awake restores the balance, loads the
 * skin lists, works out which turns are offered and connects the buttons. A click uses up or pays
 * for the turn and calls SpinWheel::StartSpin; when the wheel stops, SpinWheel::RewardPlayer calls
 * back into SpinCompleted and, for a coin prize, ManipulateCoins. WheelControls presses the same
 * buttons from the keyboard and positions them beside the collect button.
 */
#include "game/minigames/wheel/ui_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/ui/animation.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/wheel/spin_turn_timer.h"
#include "game/minigames/wheel/spin_wheel.h"
#include "game/minigames/wheel/spin_wheel_setup.h"

namespace zen::Vantrel {

namespace {

Ref<UIManager>& Held() {
  static Ref<UIManager> held;
  return held;
}

// Every sprite of a resource folder, in the store's order.
std::vector<SpritePtr> SpritesIn(const std::string& folder) {
  // A sprite's position here is the theme index used by SpinWheel::ApplyTheme, so the skin folders
  // must list their themes in the same order.
  std::vector<SpritePtr> out;
  ResourceRegistry& res = Resources::Registry();
  for (const std::string& path : res.List(folder)) {
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    if (path.rfind("textures/", 0) == 0) continue;
    if (SpritePtr s = res.Load<Sprite>(path)) out.push_back(std::move(s));
  }
  return out;
}

// A button absent from the scene is passed over, so callers need no check of their own.
void Show(const Ref<Button>& b, bool shown) {
  if (Button* p = b.get()) p->gameObject->SetActive(shown);
}
// Unlike Show, this leaves the button visible and changes only whether it can be pressed.
void Interactable(const Ref<Button>& b, bool on) {
  if (Button* p = b.get()) p->interactable = on;
}

}  // namespace

UIManager* UIManager::Instance() {
  Ref<UIManager>& held = Held();
  if (!held.get()) held = Ref<UIManager>(FindObjectOfType<UIManager>());
  return held.get();
}

void UIManager::SetCoins(int value) {
  _coins = value;
  if (Text* t = coinsText.get()) t->text = std::to_string(value);
  // Kept at once, so that leaving the scene without a pause loses nothing.
  Prefs::SetInt(COINS_COUNT, value);
}

void UIManager::Awake() {
  // With nothing stored, the visit begins with kStartingCoins, 3000. The value is shown but not
  // written back until the balance changes.
  _coins = Prefs::GetInt(COINS_COUNT, kStartingCoins);
  if (Text* t = coinsText.get()) t->text = std::to_string(_coins);
  chunkSp = SpritesIn("Skins/Chunk/");
  dotSp = SpritesIn("Skins/Dot/");
  circleBorderSp = SpritesIn("Skins/Border/");
  arrowSp = SpritesIn("Skins/BgArrow/");
  chunkAltSp = SpritesIn("art/wheel/chunk_alt");
  // Has to precede ArrangeControls, which chooses the buttons by spinTurnType.
  SetTurnType();
  ArrangeControls();
  if (Button* b = spinBtnFree.get()) b->onClick.AddListener(this, [this] { OnClickFreeSpin(); });
  if (Button* b = spinBtnPaid.get()) b->onClick.AddListener(this, [this] { OnClickPaidSpin(); });
}

void UIManager::SetTurnType() {
  const SpinWheelSetup& s = SpinWheelSetup::Instance();
  spinTurnType = TurnTypeFor(s.freeTurn, s.paidTurn);
}

// Sets the opening layout. PaidOnly shows the paid button, FreeOnly the free one, and Both shows
// the paid button with the countdown, keeping the free button hidden until ActivateFreeSpin.
void UIManager::ArrangeControls() {
  const int cost = SpinWheelSetup::Instance().spinTurnCost;
  GameObject* countdown = spinTimer.get() ? spinTimer->gameObject : nullptr;
  const bool paid = spinTurnType != TurnType::FreeOnly;
  Show(spinBtnPaid, paid);
  if (paid) {
    // Shown as a deduction: a cost of 300 reads "-300".
    if (Text* t = paidTurnCostText.get()) t->text = std::to_string(-cost);
    Interactable(spinBtnPaid, IsPaidTurnPossible());
  }
  if (countdown) countdown->SetActive(spinTurnType == TurnType::Both);
  Show(spinBtnFree, spinTurnType == TurnType::FreeOnly);
}

// Puts the free button in place of the paid one, so just one spin button is on show. With Both,
// SpinCompleted brings the paid button back.
void UIManager::ActivateFreeSpin() {
  Interactable(spinBtnFree, true);
  Show(spinBtnFree, true);
  Show(spinBtnPaid, false);
}

void UIManager::OnClickFreeSpin() {
  // Switched off before the spin starts, so a second press cannot take another turn while the
  // wheel is moving.
  Interactable(spinBtnFree, false);
  Show(spinBtnFree, false);
  if (SpinTurnTimer* t = spinTimer.get()) t->FreeTurnTaken();
  if (SpinWheel* w = SpinWheel::Instance()) w->StartSpin();
}

void UIManager::OnClickPaidSpin() {
  // Tested again at the click, because the button's state reflects the balance at the time it was
  // last set.
  if (!IsPaidTurnPossible()) return;
  // The cost leaves the balance before the wheel turns: 3000 coins at a cost of 300 become 2700
  // whatever the spin brings.
  ManipulateCoins(-SpinWheelSetup::Instance().spinTurnCost);
  Interactable(spinBtnPaid, false);
  if (SpinWheel* w = SpinWheel::Instance()) w->StartSpin();
}

// A balance equal to the cost is enough.
bool UIManager::IsPaidTurnPossible() const { return _coins >= SpinWheelSetup::Instance().spinTurnCost; }

// Reopens the turns after a spin according to the kind offered; the paid button becomes pressable
// only if the balance covers another turn.
void UIManager::SpinCompleted() {
  switch (spinTurnType) {
    case TurnType::PaidOnly: Interactable(spinBtnPaid, IsPaidTurnPossible()); break;
    case TurnType::FreeOnly: Interactable(spinBtnFree, true); break;
    case TurnType::Both:
      Show(spinBtnPaid, true);
      Interactable(spinBtnPaid, IsPaidTurnPossible());
      if (SpinTurnTimer* t = spinTimer.get()) t->gameObject->SetActive(true);
      break;
  }
}

// Takes a prize as a positive value and a cost as a negative one. With 200 coins waiting in
// wheelScore, a prize of 500 makes the hand-over 700 and adds 500 to the balance; a cost of -300
// leaves the hand-over at 200 and takes 300 from the balance.
void UIManager::ManipulateCoins(int val) {
  // The slot machine receives every prize of the visit. A paid turn's cost
  // comes out of the wheel's own balance, so it is not charged a second
  // time on the player's coins, and one prize never replaces another.
  const int handOver = static_cast<int>(wheelScore->getCoins()) + std::max(0, val);
  if (Text* t = animTextCost.get()) t->text = CoinFigureText(val);
  if (Text* t = collectText.get()) t->text = CollectText(handOver);
  if (GameObject* a = _animCost.get()) {
    a->SetActive(true);
    if (auto* anim = a->GetComponent<Animation>()) anim->Play("rise");
  }
  // The balance first: the holder's write commits the store, and takes the
  // new balance with it.
  SetCoins(_coins + val);
  wheelScore->setCoins(static_cast<float>(handOver));
}

void UIManager::OnApplicationPause(bool paused) {
  // There is nothing to store when the application resumes.
  if (!paused) return;
  Prefs::SetInt(COINS_COUNT, _coins);
  Prefs::Save();
}

// --- WheelControls ----------------------------------------------------------

namespace {
// A key press must not reach a button that is missing, hidden by itself or through a parent, or
// switched off, as the paid button is during a paid spin.
bool Pressable(const Ref<Button>& r) {
  Button* b = r.get();
  return b && b->gameObject->ActiveInHierarchy() && b->IsInteractable();
}
// Changes x alone, so each button keeps the height given in the scene.
void MoveX(const Ref<Button>& r, float x) {
  Button* b = r.get();
  RectTransform* rt = b ? b->GetComponent<RectTransform>() : nullptr;
  if (rt) rt->anchoredPosition.x = x;
}
}  // namespace

void WheelControls::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) {
    // The free button has priority, and one key press triggers at most one of the two.
    if (Pressable(spinBtnFree)) spinBtnFree->Press();
    else if (Pressable(spinBtnPaid)) spinBtnPaid->Press();
  }
  if (Input::GetKeyDown(KeyCode::Return) && Pressable(collect)) collect->Press();
}

void WheelControls::LateUpdate() {
  Button* c = collect.get();
  // Worked out every frame, so the spin buttons move from 125 to 24 as soon as the collect button
  // is switched on, without SpinWheel having to notify this class.
  const float x = c && c->gameObject->ActiveSelf() ? leftX : centreX;
  MoveX(spinBtnFree, x);
  MoveX(spinBtnPaid, x);
}

}  // namespace zen::Vantrel
