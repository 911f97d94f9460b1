// The slot scene's menu and information panel as they behave: the menu's
// rows (switches, sliders and buttons), the information panel's pages, their
// keys and pointer, and the sound switch.
//
// Adding a row to the menu is one line in SlotMenuRows
// (game/scenes/slot_menu_panel.cpp):
//   rows.AddSwitch("QUICK STOP", [m] { return ...; }, [m](bool on) { ... });
//   rows.AddSlider("MUSIC", [] { return volume; }, [](float v) { volume = v; });
//   rows.AddChoice("REMINDER", [] { return text; }, [](int by) { step by; });
// The panel grows with its rows; each keeps showing its getter's value.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/slots/slot_enums.h"

namespace zen {

class VegasSlots;

// ---- the sound switch ---------------------------------------------------------------

// The sound is the engine's global audio pause; the player's choice is kept
// in the store under this key (1 on, 0 off) and applied when the slot scene
// is built.
inline constexpr std::string_view kSoundOnKey = "SoundOn";
bool SoundOn();
void SetSoundOn(bool on);
void ApplyStoredSoundSwitch();

// ---- the information panel's texts -------------------------------------------------

// What the symbol at `index` of the symbol table does, in one line, from the
// pay rules: the wild, the bonus and scatter symbols by their type, the bars
// and the seven by their fixed places, every other symbol pays only with wilds.
std::string SymbolRuleText(int index, IconType type);

// An address setting: `value` when it is a plain http or https address (no
// spaces, quotes or control characters), else `fallback` with a warning in
// the log. Empty or absent values give the fallback quietly.
std::string AddressSetting(const char* value, std::string_view fallback);

// ---- pressable pieces ---------------------------------------------------------------

// A piece of a panel that the machine's pointer handling presses (see
// VegasSlots::PressPanels): `onPress` with the world point pressed, and
// `onDrag` each frame after while the button is held.
class PanelControl : public Behaviour {
 public:
  std::function<void(Vec3 world)> onPress;
  std::function<void(Vec3 world)> onDrag;
  bool held = false;  // pressed, the button not yet let go

  void Update() override;
};

// Shows `down` while the pointer that pressed the object is held, as the
// machine's own buttons do.
class PressedPicture : public Behaviour {
 public:
  SpritePtr up, down;

  void OnMouseDown() override;
  void Update() override;

 private:
  bool pressed_ = false;
};

// ---- the menu's rows ----------------------------------------------------------------------

struct MenuRow {
  enum class Kind { Switch, Slider, Button, Choice };
  Kind kind = Kind::Button;
  std::string label;
  std::function<bool()> getOn;            // Switch
  std::function<void(bool)> setOn;        // Switch
  std::function<float()> getValue;        // Slider, 0 .. 1
  std::function<void(float)> setValue;    // Slider, 0 .. 1
  std::string action;                     // Button: the machine operation it calls
  std::function<std::string()> getText;   // Choice: the value shown
  std::function<void(int)> step;          // Choice: to the next (+1) or previous (-1) value
};

class MenuRows {
 public:
  MenuRows& AddSwitch(std::string label, std::function<bool()> get, std::function<void(bool)> set);
  MenuRows& AddSlider(std::string label, std::function<float()> get, std::function<void(float)> set);
  // `action` is the name of a machine operation (VegasSlots::PanelAction).
  MenuRows& AddButton(std::string label, std::string action);
  // A value out of a few, shown on its pill; a press or Right takes the
  // next, Left the previous.
  MenuRows& AddChoice(std::string label, std::function<std::string()> text, std::function<void(int)> step);
  const std::vector<MenuRow>& rows() const { return rows_; }

 private:
  std::vector<MenuRow> rows_;
};

// On the menu panel. Up/Down choose a row, Left/Right turn a switch off/on
// or move a slider a tenth, Space/Enter press the row; a tap on a row's
// control does the same. Every change clicks.
class SlotMenu : public Behaviour {
 public:
  // What a row shows, as built.
  struct RowView {
    Ref<GameObject> row;
    Ref<SpriteRenderer> switchImage;  // Switch
    Ref<TextLabel> valueText;         // Switch: ON/OFF; Slider: percent
    Ref<GameObject> fill, knob;       // Slider
    float trackLeft = 0, trackWidth = 1;
  };
  Ref<VegasSlots> machine;
  std::vector<MenuRow> rows;
  std::vector<RowView> views;
  Ref<GameObject> selector;
  SpritePtr switchOn, switchOff;
  Ref<AudioSource> click;
  static constexpr float kSliderStep = 0.1f;

  int Selected() const { return selected_; }
  void Select(int row);
  // One row's action: a switch turns over, a button calls its operation.
  void Press(int row);
  void SetSwitch(int row, bool on);
  void SetSlider(int row, float value);
  void StepChoice(int row, int by);
  void Refresh();

  void OnEnable() override;
  void Update() override;

 private:
  int selected_ = 0;
};

// On the information panel: one page shows at a time; Left/Right (or the
// arrows) turn them, round. Each opening starts at the first page.
class InfoPages : public Behaviour {
 public:
  std::vector<Ref<GameObject>> pages;
  std::vector<std::string> titles;
  Ref<TextLabel> title, pageNumber;
  Ref<AudioSource> click;

  int Page() const { return page_; }
  void ShowPage(int page);
  void Turn(int by);

  void OnEnable() override;
  void Update() override;

 private:
  int page_ = 0;
};

}  // namespace zen
