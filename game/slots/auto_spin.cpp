// AutoSpin: the run of spins, its stop conditions, the hold that opens the
// panel, and the AUTO button with its panel (drawn by the GUI, so their
// presses never reach the machine's buttons).
#include "game/slots/auto_spin.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/profile/user_data.h"
#include "game/slots/paytable.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {

// The AUTO button, mirroring PAYS on the other side of the jackpot sign, and
// the panel, in the 480 x 800 reference frame.
constexpr Rect kButtonRect{38, 234, 70, 40};
// Centred across the frame: 70 + 340 + 70 = 480.
constexpr Rect kPanelRect{70, 290, 340, 300};

// An unset reference counts as not showing, so a scene may leave out any of the panels.
bool Showing(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }

// The keys that end a run; a key missing from this list does not stop it.
constexpr KeyCode kPressKeys[] = {KeyCode::Space,  KeyCode::Return, KeyCode::Escape, KeyCode::Up,
                                  KeyCode::Down,   KeyCode::Left,   KeyCode::Right,  KeyCode::M,
                                  KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};

}  // namespace

// A camera without an AutoSpin component counts as having its panel closed.
bool AutoSpinPanelOpen(const GameObject& slotCamera) {
  const AutoSpin* a = slotCamera.GetComponent<AutoSpin>();
  return a && a->PanelOpen();
}

const char* AutoSpin::ReasonName(StopReason why) {
  switch (why) {
    case StopReason::None: return "none";
    case StopReason::Finished: return "finished";
    case StopReason::BonusGame: return "bonus game";
    case StopReason::BigWin: return "big win";
    case StopReason::Balance: return "balance below the stake";
    case StopReason::Panel: return "panel open";
    case StopReason::Press: return "press";
    case StopReason::Refused: return "spin refused";
  }
  return "";
}

// The panel closes even when the count is zero or less, but then no run starts and the last stop
// reason stays. No spin is requested here; Update does that.
void AutoSpin::Begin(int spins) {
  panelOpen_ = false;
  if (spins <= 0) return;
  left_ = spins;
  gap_ = 0;
  lastStop_ = StopReason::None;
  Log::Info(Str("Auto-spin: ", spins, " spins"));
  Play(startClip);
}

void AutoSpin::Play(const AudioClipPtr& clip) {
  if (sound && clip) sound->PlayOneShot(clip);
}

// Does nothing without a run, so the first reason is kept and the stop sound does not repeat.
void AutoSpin::Stop(StopReason why) {
  if (left_ == 0) return;
  left_ = 0;
  lastStop_ = why;
  Log::Info(Str("Auto-spin stopped: ", ReasonName(why)));
  Play(stopClip);
}

void AutoSpin::OpenPanel() {
  if (Running()) return;
  panelOpen_ = true;
}

// Looks for presses that begin in this frame; a button or key held since before the run does not
// end it.
bool AutoSpin::PressedThisFrame() const {
  if (Input::GetMouseButtonDown(0)) return true;
  if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) return true;
  for (KeyCode k : kPressKeys) {
    if (Input::GetKeyDown(k)) return true;
  }
  return false;
}

// For the mouse, the ray is cast anew on each call, so sliding off the SPIN sprite ends the hold
// just as letting go does.
bool AutoSpin::HoldingSpin() const {
  if (Input::GetKey(KeyCode::Space)) return true;
  if (!Input::GetMouseButton(0) || !slots) return false;
  const int i = slots->ButtonIndex(ButtonInfo::FunctionType::Spin);
  auto* camera = slots->GetComponent<Camera>();
  if (i < 0 || !camera || !slots->buttonInfo[i].sprite) return false;
  const Vec3 at = Input::MousePosition();
  const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay({at.x, at.y, 0}), 100);
  return hit && hit->gameObject && hit->gameObject == slots->buttonInfo[i].sprite.get();
}

// Adds up the time SPIN or Space stays down, about 30 frames at 60 a second for the half second.
// Any break starts the count from zero.
void AutoSpin::HoldStep() {
  if (Running() || panelOpen_) {
    held_ = 0;
    return;
  }
  if (!HoldingSpin()) {
    held_ = 0;
    needRelease_ = false;
    return;
  }
  if (needRelease_) return;
  held_ += Time::DeltaTime();
  if (held_ >= kHoldSeconds) {
    // Without this, closing the panel with the key still down would open it again half a second
    // later.
    needRelease_ = true;
    OpenPanel();
  }
}

// The order matters only for the reason reported: a bonus game that comes with a big win is logged
// as a bonus game. A missing profile refuses, since the state of the game cannot be read.
AutoSpin::StopReason AutoSpin::StopCondition() const {
  const UserData* u = slots->Profile();
  if (!u) return StopReason::Refused;
  if (u->inBonusGame || u->inExternalBonusGame || u->scattersLeft > 0 || u->scatterSpinning) {
    return StopReason::BonusGame;
  }
  if (slots->DisplayWinningEffects() || Showing(slots->bigWin)) return StopReason::BigWin;
  const Paytable* table = slots->PaytablePanel();
  if ((table && table->Showing()) || Showing(slots->BonusSpinPanel) || Showing(slots->DoubleWinPanel) ||
      Showing(slots->boostPanel) || Showing(slots->QuitPanel) || Showing(slots->isOutofMoney) ||
      Showing(slots->MenuPanel) || Showing(slots->InfoPanel) || Showing(slots->RateUsPanel) ||
      Showing(slots->PlayReminderPanel)) {
    return StopReason::Panel;
  }
  return StopReason::None;
}

// Needs `slots`. Presses and stop conditions are checked before `spinning`, so a run can end while
// the reels turn; that only cancels the spins to come, not the one under way.
void AutoSpin::Update() {
  if (!slots) return;
  HoldStep();
  if (!Running()) return;
  if (PressedThisFrame()) {
    needRelease_ = true;  // a held Space that stopped the run does not reopen the panel
    Stop(StopReason::Press);
    return;
  }
  if (const StopReason why = StopCondition(); why != StopReason::None) {
    Stop(why);
    return;
  }
  // Remembers that reels were turning, so the first frame after they stop can be told apart from
  // later idle frames.
  if (slots->spinning) {
    wasSpinning_ = true;
    return;
  }
  if (wasSpinning_) {
    // The reels just stopped: release the button and let the result be seen.
    wasSpinning_ = false;
    slots->ButtonsUp();
    gap_ = kGapSeconds;
  }
  if (gap_ > 0) {
    // Counts down over the following frames; stop conditions are still checked during the pause,
    // so a press or a new panel ends the run there as well.
    gap_ -= Time::DeltaTime();
    return;
  }
  const int spin = slots->ButtonIndex(ButtonInfo::FunctionType::Spin);
  const UserData* u = slots->Profile();
  // The whole cost of a spin: 20 lines at a bet of 5 need 100 coins. Exactly 100 still plays; 99
  // stops the run.
  const float stake = static_cast<float>(slots->LineCount()) * slots->BetAmounts()[slots->BetLevel()];
  if (u && u->coins < stake) {
    Stop(StopReason::Balance);
    return;
  }
  if (spin < 0) {
    Stop(StopReason::Refused);
    return;
  }
  // The same request a tap on SPIN makes.
  slots->PressButton(slots->buttonInfo[spin]);
  // A granted request must have set `spinning` by the time PressButton returns. If not, the button
  // is released and the conditions are read again to find a more exact reason than Refused.
  if (!slots->spinning) {
    slots->ButtonsUp();
    // An offer may have come up in the spin's place.
    const StopReason why = StopCondition();
    Stop(why != StopReason::None ? why : StopReason::Refused);
    return;
  }
  wasSpinning_ = true;
  // Counted only once the spin has really started. The last one brings the count to zero while its
  // reels still turn, so the run is already Finished then and no later press or win changes the
  // reason.
  if (--left_ == 0) {
    lastStop_ = StopReason::Finished;
    Log::Info("Auto-spin finished");
    Play(stopClip);
  }
}

void AutoSpin::OnGUI() {
  if (!slots) return;
  // The button is hidden during a bonus game, though Update goes on and ends a run by its own
  // check.
  if (const UserData* u = slots->Profile(); u && u->inBonusGame) return;
  if (const Paytable* table = slots->PaytablePanel(); table && table->Showing()) return;
  // Nor over the machine's own panels, which take the screen (the choice
  // of a run goes with them).
  if (slots->PanelShown()) {
    panelOpen_ = false;
    return;
  }
  // Lets the rest be laid out in 480 x 800 units: a 960 x 1600 window scales both axes by 2. The
  // axes scale separately, so other shapes stretch the picture.
  GUI::matrix = Mat4::Scale({Screen::Width() / 480.0f, Screen::Height() / 800.0f, 1});
  GUIStyle plain;
  GUIStyle label(GUI::CurrentSkin().GetStyle("label"));
  label.alignment = TextAnchor::MiddleCenter;
  label.bold = true;

  // The button: AUTO, or the spins left while a run goes.
  const TexturePtr& art = Running() ? buttonStopArt : buttonArt;
  const TexturePtr& hover = Running() ? buttonStopHoverArt : buttonHoverArt;
  // The button carries only the picture; its caption is drawn afterwards as a label, on top and 3
  // units higher.
  if (GUI::Button(kButtonRect, GUIContent(""), ImageButtonStyle(art, hover))) {
    if (Running()) Stop(StopReason::Press);
    else if (panelOpen_) ClosePanel();
    else OpenPanel();
  }
  GUIStyle caption = label;
  caption.fontSize = Running() ? 17 : 15;
  caption.normal.textColor = Color::White();
  // Counts spins not yet started, so it reads 9 while the first of 10 turns, and AUTO again during
  // the last.
  const std::string text = Running() ? std::to_string(left_) : "AUTO";
  GUI::Label({kButtonRect.x, kButtonRect.y - 3, kButtonRect.width, kButtonRect.height}, text, caption);
  if (!panelOpen_) return;

  // The panel: the whole screen behind it closes it.
  if (dimArt) GUI::DrawTexture({0, 0, 480, 800}, dimArt);
  if (GUI::Button({0, 0, 480, 800}, GUIContent(""), plain)) {
    ClosePanel();
    return;
  }
  GUI::DrawTexture(kPanelRect, panelArt);
  GUIStyle title = label;
  title.fontSize = 26;
  title.normal.textColor = Color::FromBytes(255, 214, 110);
  GUI::Label({kPanelRect.x, kPanelRect.y + 22, kPanelRect.width, 34}, "AUTO-SPIN", title);
  GUIStyle hint = label;
  hint.bold = false;
  hint.fontSize = 13;
  hint.normal.textColor = Color::FromBytes(220, 200, 255);
  GUI::Label({kPanelRect.x, kPanelRect.y + 56, kPanelRect.width, 22}, "HOW MANY SPINS?", hint);
  GUIStyle number = label;
  number.fontSize = 30;
  number.normal.textColor = Color::White();
  for (size_t i = 0; i < kRunLengths.size(); ++i) {
    // Two columns 150 apart and two rows 74 apart. The fourth choice (i = 3) lands in column 1,
    // row 1: x = 70 + 30 + 150 = 250, y = 290 + 90 + 74 = 454.
    const Rect r{kPanelRect.x + 30 + 150 * static_cast<float>(i % 2), kPanelRect.y + 90 + 74 * static_cast<float>(i / 2),
                 130, 62};
    const bool chosen = GUI::Button(r, GUIContent(""), ImageButtonStyle(choiceArt, choiceHoverArt));
    GUI::Label({r.x, r.y - 3, r.width, r.height}, std::to_string(kRunLengths[i]), number);
    // Relies on the digit key codes being consecutive: i = 2 gives Alpha3, which starts 50 spins.
    if (chosen || Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + static_cast<int>(i)))) {
      Begin(kRunLengths[i]);
      // Begin has closed the panel, so the remaining choices are not drawn or tested in this pass.
      return;
    }
  }
  GUI::Label({kPanelRect.x, kPanelRect.y + 242, kPanelRect.width, 22},
             "KEYS 1-4 CHOOSE  -  ANY PRESS STOPS A RUN", hint);
}

}  // namespace zen
