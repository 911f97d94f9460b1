// A text widget: settable text drawn inside its rectangle.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/render/text_label.h"

namespace zen {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let presses through unless asked

  std::string text;
  std::string font = "DejaVuSans";
  float fontSize = 24;      // reference units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;         // break long lines at the rectangle's width
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;   // reference units

  // The size the text needs at its font size (reference units).
  Vec2 PreferredSize() const;
  void Populate(DrawList& list, const WidgetDraw& draw) override;
};

HAlign HAlignOf(TextAnchor a);
VAlign VAlignOf(TextAnchor a);

}  // namespace zen
