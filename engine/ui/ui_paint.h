// Small pictures painted in code for the widget UI and the GUI's default
// skin (rounded panels with gradients, a slider knob, an arrow), and the
// nine-slice drawing that stretches them without blurring their corners.
#pragma once

#include "engine/ui/draw_list.h"
#include "engine/render/texture.h"

namespace zen {

struct PanelPaint {
  int width = 32, height = 32;
  float radius = 8;             // corner radius in pixels
  Color top = Color::White();   // fill gradient
  Color bottom = Color::White();
  Color border = Color::Clear();
  float borderWidth = 0;
  // A soft light band along the top inside edge (glassy buttons).
  Color gloss = Color::Clear();
  // A dark halo outside the rounded shape (drop shadow), in pixels.
  float shadow = 0;
  Color shadowColor{0, 0, 0, 0.45f};
};

// An anti-aliased rounded rectangle; premultiplied pixels.
TexturePtr PaintPanel(const std::string& name, const PanelPaint& paint);
// A round knob with a radial gradient and a rim.
TexturePtr PaintKnob(const std::string& name, int size, Color inner, Color outer, Color rim);
// A downward-pointing triangle (dropdown arrows).
TexturePtr PaintArrow(const std::string& name, int size, Color c);

// Corner sizes of a nine-slice picture.
struct SliceBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

// Draws the part `uv` (0..1) of `texture` over `r` in nine slices: corners
// keep their size (`texBorder` texture pixels drawn as `screenBorder`
// screen pixels, shrunk together when `r` is too small), edges stretch
// along one axis, the middle along both.
void AddNineSlice(DrawList& list, Rect r, const TexturePtr& texture, Rect uv, SliceBorder texBorder,
                  SliceBorder screenBorder, Color tint);

// The painted look shared by the default GUI skin and the self-drawing
// widgets: a dark violet panel with a gold rim, gold buttons, dark fields.
struct UiLook {
  TexturePtr panel, button, buttonHover, buttonActive, field, fieldFocus, track, knob, arrow, row;
  SliceBorder panelBorder, buttonBorder, fieldBorder, trackBorder;  // texture pixels
  Color text = Color::FromBytes(245, 238, 220);
  Color buttonText = Color::FromBytes(58, 34, 0);
  Color accent = Color::FromBytes(255, 214, 102);
  Color rowHover = Color::FromBytes(98, 64, 150);
};
const UiLook& DefaultUiLook();

}  // namespace zen
