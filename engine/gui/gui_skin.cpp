/*
 * Measures immediate-mode controls, finds their styles by name and builds the default skin. Layout
 * asks CalcSize or CalcHeight for the room some content needs; both go through FontMetrics with
 * the style's own font size or, failing that, the skin's. Name lookups end in the non-const
 * FindStyle, on which GetStyle builds to give callers a usable style even for an unknown name. The
 * default skin is built once, on first use, and then shared, so a change made through it shows
 * everywhere it is used.
 */
#include "engine/gui/gui_skin.h"

#include <cctype>

#include "engine/ui/draw_list.h"
#include "engine/core/log.h"

namespace zen {

namespace {
// Comparing lengths first keeps b[i] in range. The casts matter because tolower is undefined for
// negative char values, which UTF-8 bytes can be.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

Vec2 GUIStyle::CalcSize(const GUIContent& c, float skinFontSize) const {
  float fs = EffectiveFontSize(skinFontSize);
  // Empty text is measured as a space to get the height of one line; its width is dropped again
  // below.
  Vec2 s = FontMetrics::Current().Measure(font.empty() ? "DejaVuSans" : font, fs, bold, c.text.empty() ? " " : c.text);
  if (c.text.empty()) s.x = 0;
  if (c.image) {
    float ih = fs * 1.17f;
    // The image is scaled to 1.17 times the font size in height and keeps its proportions: at size
    // 14 a 32x16 image is 16.38 high and adds 32.76, plus a gap of 4 when text accompanies it. It
    // never raises the height computed here.
    s.x += ih * c.image->width / std::max(1, c.image->height) + (c.text.empty() ? 0 : 4);
  }
  s.x += padding.Horizontal();
  s.y += padding.Vertical();
  // A fixed size replaces the measured one, padding included.
  if (fixedWidth > 0) s.x = fixedWidth;
  if (fixedHeight > 0) s.y = fixedHeight;
  return s;
}

float GUIStyle::CalcHeight(const GUIContent& c, float width, float skinFontSize) const {
  if (fixedHeight > 0) return fixedHeight;
  float fs = EffectiveFontSize(skinFontSize);
  Vec2 s = FontMetrics::Current().Measure(font.empty() ? "DejaVuSans" : font, fs, bold, c.text.empty() ? " " : c.text);
  float lines = 1;
  float inner = width - padding.Horizontal();
  // Estimates the line count from the unwrapped width: text 200 wide in a 100 wide label with 2 +
  // 2 padding has 96 to use, and 200 / 96 rounds up to 3 lines.
  if (wordWrap && inner > 0 && s.x > inner) lines = std::ceil(s.x / inner);
  return s.y * lines + padding.Vertical();
}

const GUIStyle* GUISkin::FindStyle(std::string_view n) const { return const_cast<GUISkin*>(this)->FindStyle(n); }

GUIStyle* GUISkin::FindStyle(std::string_view n) {
  for (GUIStyle* s : {&box, &button, &label, &textField, &horizontalSlider, &horizontalSliderThumb, &window})
    if (SameName(s->name, n)) return s;
  // Reached only when no built-in name matches, so a custom style cannot replace a built-in one by
  // sharing its name. The returned pointer goes stale if customStyles reallocates.
  for (auto& s : customStyles)
    if (SameName(s.name, n)) return &s;
  return nullptr;
}

const GUIStyle& GUISkin::GetStyle(std::string_view n) const {
  if (const GUIStyle* s = FindStyle(n)) return *s;
  static const GUIStyle kNone("none");
  Log::Error(Str("GUI style \"", n, "\" is not in skin \"", name, "\"."));
  return kNone;
}

std::shared_ptr<GUISkin> GUISkin::MakeDefault() {
  const UiLook& look = DefaultUiLook();
  auto s = std::make_shared<GUISkin>();
  s->name = "default";

  s->label.normal.textColor = look.text;
  s->label.padding = {2, 2, 3, 3};
  s->label.margin = {4, 4, 4, 4};
  s->label.wordWrap = true;

  s->box.normal.background = look.panel;
  s->box.normal.textColor = look.accent;
  s->box.border = look.panelBorder;
  s->box.padding = {12, 12, 10, 10};
  s->box.margin = {4, 4, 4, 4};
  s->box.alignment = TextAnchor::UpperCenter;
  s->box.bold = true;

  s->button.normal = {look.button, look.buttonText};
  s->button.hover = {look.buttonHover, look.buttonText};
  s->button.active = {look.buttonActive, look.buttonText};
  s->button.focused = s->button.normal;
  s->button.border = look.buttonBorder;
  s->button.padding = {8, 8, 5, 5};
  s->button.margin = {4, 4, 4, 4};
  s->button.alignment = TextAnchor::MiddleCenter;
  s->button.bold = true;

  s->textField.normal = {look.field, look.text};
  s->textField.hover = {look.field, Color::White()};
  s->textField.active = {look.fieldFocus, Color::White()};
  s->textField.focused = {look.fieldFocus, Color::White()};
  s->textField.border = look.fieldBorder;
  s->textField.padding = {7, 7, 5, 5};
  s->textField.margin = {4, 4, 4, 4};
  s->textField.alignment = TextAnchor::MiddleLeft;

  s->horizontalSlider.normal.background = look.track;
  s->horizontalSlider.border = look.trackBorder;
  s->horizontalSlider.fixedHeight = 12;
  s->horizontalSlider.margin = {4, 4, 4, 4};
  s->horizontalSliderThumb.normal.background = look.knob;
  s->horizontalSliderThumb.hover.background = look.knob;
  s->horizontalSliderThumb.active.background = look.knob;
  s->horizontalSliderThumb.fixedWidth = 22;
  s->horizontalSliderThumb.fixedHeight = 22;

  // Copied once the box is complete. The copy also brings the name "box", so it must be renamed
  // for lookups to find it.
  s->window = s->box;
  s->window.name = "window";
  s->window.padding = {12, 12, 30, 12};
  return s;
}

const std::shared_ptr<GUISkin>& GUISkin::Default() {
  static const std::shared_ptr<GUISkin> skin = MakeDefault();
  return skin;
}

GUIStyle ImageButtonStyle(TexturePtr normal, TexturePtr hover) {
  GUIStyle s("imagebutton");
  s.normal.background = std::move(normal);
  // The fallback reads the style's texture because `normal` has already been moved from.
  s.hover.background = hover ? hover : s.normal.background;
  s.active.background = s.hover.background;
  return s;
}

}  // namespace zen
