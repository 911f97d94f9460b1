// Text in the world (the machine's displays, the coin counter): settable
// text drawn with a font at a size in world units.
#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace zen {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextLabel : public Renderer {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 0.5f;       // height of a line in world units
  std::string font = "DejaVuSans-Bold";
  TextAnchor anchor = TextAnchor::MiddleCenter;
  // A dark rim keeps light text readable on busy art.
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;      // world units
  // A soft shadow below and right of the text.
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{0.03f, -0.03f};

  // Without measured glyphs, an estimate: 0.6 em a character.
  Bounds WorldBounds() const override;
};

}  // namespace zen
