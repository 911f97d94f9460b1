// VegasSlots: pointer, touch and keyboard input, the hit test and the
// dispatch by function-type name, lines and bet levels with their
// wrap-around, max bet and the four numeric displays.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/profile/user_data.h"
#include "game/slots/auto_spin.h"
#include "game/slots/paytable.h"
#include "game/slots/play_settings.h"
#include "game/slots/vegas_slots.h"

namespace zen {

const char* FunctionTypeName(ButtonInfo::FunctionType t) {
  using F = ButtonInfo::FunctionType;
  switch (t) {
    case F::Spin: return "Spin";
    case F::DecreaseLines: return "DecreaseLines";
    case F::IncreaseLines: return "IncreaseLines";
    case F::DecreaseBet: return "DecreaseBet";
    case F::IncreaseBet: return "IncreaseBet";
    case F::PayTable: return "PayTable";
    case F::MaxBet: return "MaxBet";
    case F::Settings: return "Settings";
    case F::Lobby: return "Lobby";
    case F::Boost: return "Boost";
    case F::CollectBonus: return "CollectBonus";
  }
  return "";
}

const char* FunctionTypeName(DisplayInfo::FunctionType t) {
  using F = DisplayInfo::FunctionType;
  switch (t) {
    case F::LineCount: return "LineCount";
    case F::BetAmount: return "BetAmount";
    case F::TotalBet: return "TotalBet";
    case F::TotalWin: return "TotalWin";
  }
  return "";
}

std::string FormatGeneral(float value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";  // no "-0"
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

namespace {

// The machine's operations by the names the buttons and displays carry.
using Operation = void (VegasSlots::*)();
const std::map<std::string_view, Operation>& Operations() {
  static const std::map<std::string_view, Operation> table = {
      {"DecreaseLines", &VegasSlots::DecreaseLines}, {"IncreaseLines", &VegasSlots::IncreaseLines},
      {"DecreaseBet", &VegasSlots::DecreaseBet},     {"IncreaseBet", &VegasSlots::IncreaseBet},
      {"PayTable", &VegasSlots::PayTable},           {"MaxBet", &VegasSlots::MaxBet},
      {"Boost", &VegasSlots::Boost},                 {"CollectBonus", &VegasSlots::CollectBonus},
  };
  return table;
}

using DisplayOperation = void (VegasSlots::*)(TextLabel&);
const std::map<std::string, DisplayOperation, std::less<>>& DisplayOperations() {
  static const std::map<std::string, DisplayOperation, std::less<>> table = {
      {"UpdateLineCount", &VegasSlots::UpdateLineCount},
      {"UpdateBetAmount", &VegasSlots::UpdateBetAmount},
      {"UpdateTotalBet", &VegasSlots::UpdateTotalBet},
      {"UpdateTotalWin", &VegasSlots::UpdateTotalWin},
  };
  return table;
}

void ShowSprite(const Ref<GameObject>& g, const SpritePtr& sprite) {
  if (!g) return;
  if (auto* r = g->GetComponent<SpriteRenderer>()) r->sprite = sprite;
}

bool Showing(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }

}  // namespace

// ---- input ---------------------------------------------------------------------

bool VegasSlots::ClickGateOpen() const {
  if (userData && userData->inBonusGame) return false;
  // The rate-us prompt holds the machine too: a bonus started under it would hide the prompt
  // behind the bonus room while it still took the back key, leaving no way on.
  return !Showing(BonusSpinPanel) && !Showing(QuitPanel) && !Showing(DoubleWinPanel) && !Showing(boostPanel) &&
         !Showing(isOutofMoney) && !Showing(PlayReminderPanel) && !Showing(RateUsPanel);
}

// Whether a press goes to the pick bonus is decided after `Click` has run,
// since a button press can start or end the bonus state.
bool VegasSlots::BonusPicking() const {
  return userData && userData->inBonusGame && picks > 0 && !userData->inExternalBonusGame;
}

void VegasSlots::Press(Vec3 at) {
  if (ClickGateOpen()) Click(at);
  if (BonusPicking()) ClickBonus(at);
  PressResultPanel(at);
  PressOfferPanel(at);
  PressPanels(at);
}

void VegasSlots::PointerInput() {
  if (Input::GetMouseButtonDown(0)) {
    mouseButtonDown = true;
    Press(Input::MousePosition());
  }
  if (Input::GetMouseButtonUp(0)) {
    mouseButtonDown = false;
    ButtonsUp();
  }
  const int touches = Input::TouchCount();
  if (touches > 0 && !touching && !mouseButtonDown) {
    const Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began) {
      touching = true;
      Press({t.position.x, Screen::Height() - t.position.y, 0});
    }
  }
  if ((touches == 3 || touches == 4) && touching) {
    touching = false;
    ButtonsUp();
  }
}

void VegasSlots::KeyInput() {
  using F = ButtonInfo::FunctionType;
  struct KeyBinding {
    KeyCode key;
    F type;
  };
  static constexpr KeyBinding kKeys[] = {
      {KeyCode::Space, F::Spin},         {KeyCode::Return, F::Spin},     {KeyCode::Up, F::IncreaseLines},
      {KeyCode::Down, F::DecreaseLines}, {KeyCode::Right, F::IncreaseBet}, {KeyCode::Left, F::DecreaseBet},
      {KeyCode::M, F::MaxBet},           {KeyCode::B, F::Boost},         {KeyCode::C, F::CollectBonus},
  };
  // A key is a tap on its button: the same gate, the same pressed picture,
  // the same operation; letting go is the release. While the pay table is
  // open a tap would close it, so keys do nothing then.
  // The menu and the information panel take the arrows, Space and Enter.
  const bool panelOpen = (paytable && paytable->Showing()) || AutoSpinPanelOpen(*gameObject) ||
                         (MenuPanel && MenuPanel->ActiveInHierarchy()) || (InfoPanel && InfoPanel->ActiveInHierarchy());
  for (const KeyBinding& k : kKeys) {
    if (!Input::GetKeyDown(k.key) || panelOpen || !ClickGateOpen()) continue;
    const int index = ButtonIndex(k.type);
    if (index < 0 || !buttonInfo[index].sprite || !buttonInfo[index].sprite->ActiveInHierarchy()) continue;
    keyPressHeld_ = true;
    PressButton(buttonInfo[index]);
  }
  if (keyPressHeld_) {
    bool anyHeld = false;
    for (const KeyBinding& k : kKeys) anyHeld = anyHeld || Input::GetKey(k.key);
    if (!anyHeld) {
      keyPressHeld_ = false;
      ButtonsUp();
    }
  }
}

void VegasSlots::SoundLabel() {
  const bool off = AudioListener::Paused();
  if (OnOffText) OnOffText->text = off ? "OFF" : "ON";
  if (ONOFF && OnOff.size() > 1) ONOFF->sprite = OnOff[off ? 1 : 0];
}

void VegasSlots::Click(Vec3 position) {
  auto* camera = GetComponent<Camera>();
  if (!camera) return;
  const Ray ray = camera->ScreenPointToRay({position.x, position.y, 0});
  const std::optional<RaycastHit> hit = Physics::Raycast(ray, 100);
  if (!hit || !hit->gameObject) return;
  Ref<GameObject> target = hit->gameObject;
  for (size_t i = 0; i < buttonInfo.size(); ++i) {
    if (!target) return;
    if (buttonInfo[i].sprite && buttonInfo[i].sprite.get() == target.get()) PressButton(buttonInfo[i]);
  }
}

void VegasSlots::PressButton(ButtonInfo& button) {
  ShowSprite(button.sprite, button.buttonDown);
  if (button.functionType != ButtonInfo::FunctionType::Spin) {
    Dispatch(button.functionType);
  } else if (spinning && play_settings::QuickStop()) {
    // The second press of a spin stops it instead of asking for another.
    QuickStop();
  } else if (!userData || userData->scattersLeft == 0) {
    StartRoutine(Spin(TotalBet()));
  }
}

bool VegasSlots::Dispatch(ButtonInfo::FunctionType type) {
  const auto& table = Operations();
  auto it = table.find(FunctionTypeName(type));
  if (it == table.end()) return false;
  (this->*(it->second))();
  return true;
}

int VegasSlots::ButtonIndex(ButtonInfo::FunctionType type) const {
  for (size_t i = 0; i < buttonInfo.size(); ++i) {
    if (buttonInfo[i].functionType == type) return static_cast<int>(i);
  }
  return -1;
}

void VegasSlots::ButtonsUp() {
  for (ButtonInfo& b : buttonInfo) ShowSprite(b.sprite, b.buttonUp);
}

void VegasSlots::PointerPressed() { Log::Info("MouseDown"); }
void VegasSlots::PointerReleased() { Log::Info("Drag ended!"); }

// ---- lines and bets --------------------------------------------------------------

bool VegasSlots::ControlsRefused() const {
  return spinning || (userData && (userData->inBonusGame || userData->scatterSpinning));
}

float VegasSlots::TotalBet() const { return static_cast<float>(lineCount) * betAmounts[BetLevel()]; }

namespace {
// Only two or three levels work: the bet table has three entries.
int BetLevels(int maxBet) { return std::clamp(maxBet, 1, 3); }
}  // namespace

void VegasSlots::IncreaseLines() {
  const int n = static_cast<int>(linesInfo.lineInfo.size());
  if (ControlsRefused() || n == 0) return;
  lineCount = lineCount >= n ? 1 : lineCount + 1;
  UpdateText();
  SetVisuals();
}

void VegasSlots::DecreaseLines() {
  const int n = static_cast<int>(linesInfo.lineInfo.size());
  if (ControlsRefused() || n == 0) return;
  lineCount = lineCount <= 1 ? n : lineCount - 1;
  UpdateText();
  SetVisuals();
}

void VegasSlots::IncreaseBet() {
  if (ControlsRefused() || !userData) return;
  const int top = BetLevels(maxBet) - 1;
  const int level = BetLevel();
  userData->currentBet = static_cast<float>(level < top ? level + 1 : 0);
  UpdateText();
  if (paytable) paytable->SetScore();
}

void VegasSlots::DecreaseBet() {
  if (ControlsRefused() || !userData) return;
  const int top = BetLevels(maxBet) - 1;
  const int level = BetLevel();
  userData->currentBet = static_cast<float>(level != 0 ? std::min(level - 1, top) : top);
  UpdateText();
}

void VegasSlots::MaxBet() {
  if (ControlsRefused() || !userData) return;
  const int top = BetLevels(maxBet) - 1;
  lineCount = static_cast<int>(linesInfo.lineInfo.size());
  userData->currentBet = static_cast<float>(top);
  // The displays show the new stake even when the spin is refused (too few
  // coins, an offer in its place).
  UpdateText();
  StartRoutine(Spin(static_cast<float>(lineCount) * betAmounts[top]));
}

// ---- displays ----------------------------------------------------------------------

void VegasSlots::UpdateText() {
  const auto& table = DisplayOperations();
  for (DisplayInfo& d : displayInfo) {
    if (!d.textObject) continue;
    auto it = table.find(std::string("Update") + FunctionTypeName(d.functionType));
    if (it != table.end()) (this->*(it->second))(*d.textObject);
  }
}

void VegasSlots::UpdateLineCount(TextLabel& text) { text.text = std::to_string(lineCount); }
void VegasSlots::UpdateBetAmount(TextLabel& text) { text.text = FormatGeneral(betAmounts[BetLevel()]); }
void VegasSlots::UpdateTotalBet(TextLabel& text) { text.text = FormatGeneral(TotalBet()); }
void VegasSlots::UpdateTotalWin(TextLabel& text) { text.text = totalPayout == 0 ? "" : FormatGeneral(totalPayout); }

float VegasSlots::GetTotalBet() { return betAmounts[BetLevel()]; }

void VegasSlots::DarkenButtons() {
  using F = ButtonInfo::FunctionType;
  for (ButtonInfo& b : buttonInfo) {
    if (!b.sprite || b.functionType == F::PayTable || b.functionType == F::Settings || b.functionType == F::Lobby) continue;
    if (auto* r = b.sprite->GetComponent<SpriteRenderer>(); r && r->material->color != Color::White()) {
      r->material->color = Color::White();
    }
  }
}

void VegasSlots::LightenButtons() {
  for (ButtonInfo& b : buttonInfo) {
    if (!b.sprite) continue;
    if (auto* r = b.sprite->GetComponent<SpriteRenderer>(); r && r->material->color != Color::White()) {
      r->material->color = Color::White();
    }
  }
}

}  // namespace zen
