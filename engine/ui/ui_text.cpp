/*
 * Splits a text anchor into horizontal and vertical alignment and turns a text widget into one
 * draw command. Lengths are kept in reference units and multiplied by the draw scale as the
 * command is filled.
 */
#include "engine/ui/ui_text.h"

namespace zen {

HAlign HAlignOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return HAlign::Left;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return HAlign::Right;
    default: return HAlign::Center;
  }
}

VAlign VAlignOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return VAlign::Top;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return VAlign::Bottom;
    default: return VAlign::Middle;
  }
}

// Measured without the draw scale and without regard to `wrap` or the rectangle.
Vec2 Text::PreferredSize() const { return FontMetrics::Current().Measure(font, fontSize, bold, text); }

void Text::Populate(DrawList& list, const WidgetDraw& d) {
  Color c = DrawColor(d.alpha);
  if (text.empty() || c.a <= 0) return;
  DrawCommand t;
  t.text = text;
  t.font = font;
  t.fontSize = fontSize * d.scale;
  t.color = c;
  // The rectangle comes ready in screen space, unlike the font size and outline width, which are
  // scaled here.
  t.rect = d.screen;
  t.halign = HAlignOf(alignment);
  t.valign = VAlignOf(alignment);
  t.bold = bold;
  t.wrap = wrap;
  // The outline has its own colour, so the widget's alpha is applied to it separately; otherwise
  // it would stay behind while the text fades.
  t.outlineColor = outlineColor.WithAlpha(outlineColor.a * d.alpha);
  t.outlineWidth = outlineWidth * d.scale;
  t.material = material;
  list.AddTextCommand(std::move(t));
}

}  // namespace zen
