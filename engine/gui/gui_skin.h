// Looks of the immediate-mode GUI: a style says how one kind of control is
// drawn (backgrounds and text colours per state, padding, font size,
// alignment); a skin is a set of styles found by name ("Box", "button",
// ..., case-insensitive). The default skin is painted in code.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text_label.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_paint.h"

namespace zen {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  Rect Remove(Rect r) const { return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom}; }
  Rect Add(Rect r) const { return {r.x - left, r.y - top, r.width + left + right, r.height + top + bottom}; }
};

struct GUIStyleState {
  TexturePtr background;  // nine-sliced by the style's border; null: none
  Color textColor = Color::White();
};

struct GUIContent {
  std::string text;
  TexturePtr image;
  GUIContent() = default;
  GUIContent(const char* t) : text(t) {}
  GUIContent(std::string t) : text(std::move(t)) {}
  GUIContent(std::string_view t) : text(t) {}
  GUIContent(TexturePtr i) : image(std::move(i)) {}
  GUIContent(std::string t, TexturePtr i) : text(std::move(t)), image(std::move(i)) {}
};

class GUIStyle {
 public:
  GUIStyle() = default;
  explicit GUIStyle(std::string n) : name(std::move(n)) {}

  std::string name;
  GUIStyleState normal, hover, active, focused;
  SliceBorder border;         // texture pixels kept unstretched at the corners
  RectOffset padding;         // content inset
  RectOffset margin;          // space kept around the control by the row layout
  float fontSize = 0;         // 0: the skin's default
  bool bold = false;
  std::string font;           // empty: the skin's font
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool clipping = true;       // clip the content to the control
  float fixedWidth = 0;       // 0: as laid out
  float fixedHeight = 0;
  Vec2 contentOffset;

  // Size the content needs with padding (GUI units), at the skin's font size
  // when the style has none.
  Vec2 CalcSize(const GUIContent& content, float skinFontSize = 14) const;
  float CalcHeight(const GUIContent& content, float width, float skinFontSize = 14) const;
  float EffectiveFontSize(float skinFontSize) const { return fontSize > 0 ? fontSize : skinFontSize; }
};

// A button that is a picture, shown as `hover` while the pointer is over it
// (and while it is held); no hover picture: always the plain one.
GUIStyle ImageButtonStyle(TexturePtr normal, TexturePtr hover);

class GUISkin {
 public:
  std::string name = "skin";
  std::string font = "DejaVuSans";
  float fontSize = 14;
  GUIStyle box{"box"}, button{"button"}, label{"label"}, textField{"textfield"};
  GUIStyle horizontalSlider{"horizontalslider"}, horizontalSliderThumb{"horizontalsliderthumb"};
  GUIStyle window{"window"};
  std::vector<GUIStyle> customStyles;

  // Case-insensitive, built-in styles first; null when missing.
  const GUIStyle* FindStyle(std::string_view name) const;
  GUIStyle* FindStyle(std::string_view name);
  // Like FindStyle, but a missing name gives an empty style (and one error line).
  const GUIStyle& GetStyle(std::string_view name) const;

  // The finished default look: violet panels with a gold rim, glossy gold
  // buttons, dark input fields, a gold knob on a slider groove.
  static std::shared_ptr<GUISkin> MakeDefault();
  static const std::shared_ptr<GUISkin>& Default();
};
using GUISkinPtr = std::shared_ptr<GUISkin>;

}  // namespace zen
