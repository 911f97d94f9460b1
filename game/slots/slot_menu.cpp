// The menu's rows and the information panel's pages at run time; see slot_menu.h.
#include "game/slots/slot_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/render/camera.h"
#include "game/slots/pay_rules.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
// A panel inside a hidden parent counts as not showing, even if its own switch is on.
bool Showing(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }

void Play(const Ref<AudioSource>& click) {
  if (AudioSource* s = click.get()) s->Play();
}

// Rounds to the nearest whole percent, so 0.296 reads 30%.
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }
}  // namespace

// ---- the sound switch ---------------------------------------------------------------

bool SoundOn() { return !AudioListener::Paused(); }

// Stores the choice along with applying it, so ApplyStoredSoundSwitch can restore it at a later
// start.
void SetSoundOn(bool on) {
  AudioListener::SetPause(!on);
  Prefs::SetInt(kSoundOnKey, on ? 1 : 0);
  Prefs::Save();
}

void ApplyStoredSoundSwitch() {
  // Anything but a stored 0 leaves the sound on.
  if (Prefs::GetInt(kSoundOnKey, 1) == 0) AudioListener::SetPause(true);
}

// ---- the information panel's texts -------------------------------------------------

std::string SymbolRuleText(int index, IconType type) {
  using namespace slots;
  auto n = [](int v) { return std::to_string(v); };
  // The type is tested before the index, so a wild, bonus or scatter symbol gets its role's text
  // whatever its index; the index matters only for the rest.
  switch (type) {
    case IconType::Wild:
      return "STANDS FOR BARS AND SEVENS; x3 FOR EACH WILD";
    case IconType::Bonus:
      return "3 ON A LINE IN PLAY START A BONUS GAME";
    case IconType::Scatter:
      return "3 OR MORE ANYWHERE WIN FREE SPINS";
    default:
      break;
  }
  const std::string anyBar = "; ANY 3 BARS PAY " + n(kAnyBarPay);
  switch (index) {
    case kBar: return "3 PAY " + n(kBarsPay) + anyBar;
    case kDoubleBar: return "3 PAY " + n(kDoubleBarsPay) + anyBar;
    case kTripleBar: return "3 PAY " + n(kTripleBarsPay) + anyBar;
    case kSeven: return "3 PAY " + n(kSevensPay);
    // Such a symbol has no rule of its own in the pay rules; its line can win only through the
    // one-wild or two-wilds pay.
    default: return "PAYS ONLY WITH WILDS: " + n(kOneWildPay) + " OR " + n(kTwoWildsPay);
  }
}

// A null or empty setting takes the fallback silently, as it simply was not set. A rejected one
// also logs an error, cut to 80 characters.
std::string AddressSetting(const char* value, std::string_view fallback) {
  if (!value || !*value) return std::string(fallback);
  const std::string_view v(value);
  // The lengths 8 and 7 are those of the prefixes themselves, so a bare scheme with nothing after
  // it is refused. The match is case-sensitive.
  const bool web = (v.starts_with("https://") && v.size() > 8) || (v.starts_with("http://") && v.size() > 7);
  const bool plain = v.size() <= 2048 && std::none_of(v.begin(), v.end(), [](char c) {
                       // Without the cast, a non-ASCII byte could be negative where char is signed
                       // and would be refused as a control character.
                       const auto u = static_cast<unsigned char>(c);
                       return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\';
                     });
  if (web && plain) return std::string(v);
  Log::Error(Str("Not a web address, the built-in one is used: \"", v.substr(0, 80), "\""));
  return std::string(fallback);
}

// ---- pressable pieces -------------------------------------------------------------

void PanelControl::Update() {
  if (!held) return;
  // The button is polled here, so a drag ends on release wherever the pointer is by then.
  if (!Input::GetMouseButton(0)) {
    held = false;
    return;
  }
  const GameObject* cam = GameObject::Find("SlotCamera");
  const Camera* camera = cam ? cam->GetComponent<Camera>() : nullptr;
  if (!camera || !onDrag) return;
  const Vec3 mouse = Input::MousePosition();
  // Hands over the pointer's place in the world rather than in pixels, so the receiver can compare
  // it with the panel's own positions.
  onDrag(camera->ScreenPointToRay({mouse.x, mouse.y, 0}).origin);
}

void PressedPicture::OnMouseDown() {
  if (auto* r = GetComponent<SpriteRenderer>(); r && down) r->sprite = down;
  pressed_ = true;
}

void PressedPicture::Update() {
  // Waits for the button to come up anywhere, so the picture is restored even if the pointer has
  // slid off it.
  if (!pressed_ || Input::GetMouseButton(0)) return;
  pressed_ = false;
  if (auto* r = GetComponent<SpriteRenderer>(); r && up) r->sprite = up;
}

// ---- rows ------------------------------------------------------------------------------

MenuRows& MenuRows::AddSwitch(std::string label, std::function<bool()> get, std::function<void(bool)> set) {
  // Only the callbacks of the row's own kind are filled in; SlotMenu tests each one before calling
  // it. Returning the list lets calls be chained.
  MenuRow r;
  r.kind = MenuRow::Kind::Switch;
  r.label = std::move(label);
  r.getOn = std::move(get);
  r.setOn = std::move(set);
  rows_.push_back(std::move(r));
  return *this;
}

MenuRows& MenuRows::AddSlider(std::string label, std::function<float()> get, std::function<void(float)> set) {
  MenuRow r;
  r.kind = MenuRow::Kind::Slider;
  r.label = std::move(label);
  r.getValue = std::move(get);
  r.setValue = std::move(set);
  rows_.push_back(std::move(r));
  return *this;
}

MenuRows& MenuRows::AddButton(std::string label, std::string action) {
  MenuRow r;
  r.kind = MenuRow::Kind::Button;
  r.label = std::move(label);
  r.action = std::move(action);
  rows_.push_back(std::move(r));
  return *this;
}

// The step callback receives a direction, 1 or -1, and `text` is asked again after each step for
// the words to show.
MenuRows& MenuRows::AddChoice(std::string label, std::function<std::string()> text, std::function<void(int)> step) {
  MenuRow r;
  r.kind = MenuRow::Kind::Choice;
  r.label = std::move(label);
  r.getText = std::move(text);
  r.step = std::move(step);
  rows_.push_back(std::move(r));
  return *this;
}

// ---- the menu ---------------------------------------------------------------------------

void SlotMenu::Select(int row) {
  if (rows.empty()) return;
  // Out-of-range rows go to the nearest end, which keeps selected_ a valid index as long as the
  // rows stay the same.
  selected_ = std::clamp(row, 0, static_cast<int>(rows.size()) - 1);
  if (selector && selected_ < static_cast<int>(views.size()) && views[selected_].row) {
    Vec3 at = views[selected_].row->transform.localPosition;
    // Keeps the selector's own z, so its drawing depth does not change with the row.
    selector->transform.localPosition = {at.x, at.y, selector->transform.localPosition.z};
  }
}

// Moves the selection first, then acts by kind: a switch flips, a choice steps forward, a button
// sends its action to the machine. A slider is only selected.
void SlotMenu::Press(int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  Select(row);
  const MenuRow& r = rows[row];
  if (r.kind == MenuRow::Kind::Switch && r.getOn) SetSwitch(row, !r.getOn());
  if (r.kind == MenuRow::Kind::Choice) StepChoice(row, 1);
  if (r.kind == MenuRow::Kind::Button) {
    Play(click);
    if (VegasSlots* m = machine.get()) m->PanelAction(r.action);
  }
}

void SlotMenu::SetSwitch(int row, bool on) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].kind != MenuRow::Kind::Switch) return;
  if (rows[row].setOn) rows[row].setOn(on);
  Play(click);  // after: switching the sound on is heard
  Refresh();
}

// Plays no click itself, unlike SetSwitch and StepChoice; Update adds one for a key step.
void SlotMenu::SetSlider(int row, float value) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].kind != MenuRow::Kind::Slider) return;
  // std::clamp would let a NaN through, since its comparisons are all false.
  if (!std::isfinite(value)) return;
  if (rows[row].setValue) rows[row].setValue(std::clamp(value, 0.0f, 1.0f));
  Refresh();
}

void SlotMenu::StepChoice(int row, int by) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[row].kind != MenuRow::Kind::Choice) return;
  if (rows[row].step) rows[row].step(by);
  Play(click);
  Refresh();
}

// Reads each value back through the row's getter instead of keeping a copy, so changes made
// outside the menu show up too. Rows without a view are skipped.
void SlotMenu::Refresh() {
  for (size_t i = 0; i < rows.size() && i < views.size(); ++i) {
    const MenuRow& r = rows[i];
    RowView& v = views[i];
    if (r.kind == MenuRow::Kind::Switch) {
      const bool on = r.getOn && r.getOn();
      if (v.switchImage) v.switchImage->sprite = on ? switchOn : switchOff;
      if (v.valueText) v.valueText->text = on ? "ON" : "OFF";
    } else if (r.kind == MenuRow::Kind::Slider) {
      float value = r.getValue ? r.getValue() : 0;
      value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0;
      if (v.valueText) v.valueText->text = Percent(value);
      if (v.fill) {
        v.fill->transform.localScale = {std::max(value, 0.001f), 1, 1};
        // The fill scales about its centre, so the centre moves by half the filled width to hold
        // the left end still. With trackLeft -2, trackWidth 4 and value 0.5, the fill's centre is
        // at -1 and the knob at 0.
        v.fill->transform.localPosition.x = v.trackLeft + v.trackWidth * value / 2;
      }
      if (v.knob) v.knob->transform.localPosition.x = v.trackLeft + v.trackWidth * value;
    } else if (r.kind == MenuRow::Kind::Choice) {
      if (v.valueText && r.getText) v.valueText->text = r.getText();
    }
  }
}

void SlotMenu::OnEnable() {
  Select(0);
  Refresh();
}

void SlotMenu::Update() {
  // Runs before the check for front panels, so the values stay current while the keys are blocked.
  Refresh();
  VegasSlots* m = machine.get();
  // Keys belong to the panel in front.
  if (m && (Showing(m->InfoPanel) || Showing(m->boostPanel) || Showing(m->RateUsPanel) || Showing(m->DoubleWinPanel)))
    return;
  if (rows.empty()) return;
  const int n = static_cast<int>(rows.size());
  if (Input::GetKeyDown(KeyCode::Down)) {
    Select((selected_ + 1) % n);
    Play(click);
  }
  if (Input::GetKeyDown(KeyCode::Up)) {
    // Adding n before the modulo avoids a negative index: with 5 rows, Up from row 0 gives (0 + 5
    // - 1) % 5 = 4.
    Select((selected_ + n - 1) % n);
    Play(click);
  }
  // Taken after Up and Down are handled, so the other keys act on the newly selected row.
  const MenuRow& r = rows[selected_];
  const bool left = Input::GetKeyDown(KeyCode::Left), right = Input::GetKeyDown(KeyCode::Right);
  // Left means off and Right means on, rather than a toggle.
  if (r.kind == MenuRow::Kind::Switch && (left || right)) SetSwitch(selected_, right);
  if (r.kind == MenuRow::Kind::Choice && (left || right)) StepChoice(selected_, right ? 1 : -1);
  if (r.kind == MenuRow::Kind::Slider && (left || right) && r.getValue) {
    // Steps land on whole tenths.
    const float tenths = std::round(r.getValue() / kSliderStep) + (right ? 1.0f : -1.0f);
    // From 0.34, Right rounds to 3 tenths and sets 0.4. A step past either end is clamped by
    // SetSlider.
    SetSlider(selected_, tenths * kSliderStep);
    Play(click);
  }
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) Press(selected_);
}

// ---- the information panel ---------------------------------------------------------

void InfoPages::ShowPage(int page) {
  if (pages.empty()) return;
  const int n = static_cast<int>(pages.size());
  // Wraps in both directions: with 4 pages, page -1 becomes 3 and page 4 becomes 0.
  page_ = ((page % n) + n) % n;
  for (int i = 0; i < n; ++i) {
    if (pages[i]) pages[i]->SetActive(i == page_);
  }
  // A page without a title of its own leaves the previous text standing.
  if (title && page_ < static_cast<int>(titles.size())) title->text = titles[page_];
  if (pageNumber) pageNumber->text = std::to_string(page_ + 1) + " / " + std::to_string(n);
}

void InfoPages::Turn(int by) {
  ShowPage(page_ + by);
  Play(click);
}

// Each opening starts at the first page, and calls ShowPage rather than Turn so that no click is
// heard.
void InfoPages::OnEnable() { ShowPage(0); }

void InfoPages::Update() {
  const GameObject* cam = GameObject::Find("SlotCamera");
  const VegasSlots* m = cam ? cam->GetComponent<VegasSlots>() : nullptr;
  // Leaves the arrow keys to a panel in front. If no machine is found, the pages still turn.
  if (m && (Showing(m->boostPanel) || Showing(m->RateUsPanel) || Showing(m->DoubleWinPanel))) return;
  if (Input::GetKeyDown(KeyCode::Right)) Turn(1);
  if (Input::GetKeyDown(KeyCode::Left)) Turn(-1);
}

}  // namespace zen
