// A choice from a list (the wheel's theme chooser): shows the chosen
// option; a click opens the list on top of the canvas, a click on an option
// chooses it and closes the list, a click anywhere else closes it. Changing
// `Value` calls the `onValueChanged` handlers with the new index.
//
// The dropdown draws its own box, caption, arrow and list unless a caption
// text is given (then only that text is set and the object's own graphic,
// if any, is the box).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/core/signal.h"
#include "engine/render/texture.h"

namespace zen {

class Text;

struct DropdownOption {
  std::string text;
  SpritePtr image;
};

class Dropdown : public Selectable {
 public:
  std::vector<DropdownOption> options;
  Signal<int> onValueChanged;
  Ref<Text> captionText;       // optional: set to the chosen option's text
  float fontSize = 22;         // reference units, for the dropdown's own drawing
  float itemHeight = 0;        // reference units; 0: the dropdown's own height
  Color textColor = Color::FromBytes(40, 28, 60);

  int Value() const { return value_; }
  // Clamped to the options; handlers run only when the value changes.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();

  // Screen rectangles of the open list's rows (empty while closed).
  std::vector<Rect> ItemRects() const;

  void OnPointerUp(bool inside) override;
  void OnPressOutside() override { Hide(); }
  void OnOverlayPointerDown(Vec2 screen) override;
  void OnOverlayPointerUp(Vec2 screen) override;
  bool OverlayContains(Vec2 screen) const override;
  void ApplyState() override;
  bool DrawsItself() const override { return true; }
  void Populate(DrawList& list, const WidgetDraw& draw) override;
  void PopulateOverlay(DrawList& list, const Canvas& canvas) override;

 protected:
  void OnDisable() override;

 private:
  int ItemAt(Vec2 screen) const;
  int value_ = 0;
  bool expanded_ = false;
  int pressedItem_ = -1;
};

}  // namespace zen
