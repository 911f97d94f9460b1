/*
 * Gives a graphic its RectTransform when attached, and combines its colour, control tint and group
 * alpha for drawing.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"

namespace zen {

void Graphic::OnAttached() {
  rect_ = gameObject->GetComponent<RectTransform>();
  if (!rect_) rect_ = gameObject->AddComponent<RectTransform>();
}

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = color * transitionTint;
  c.a *= groupAlpha;
  return c;
}

}  // namespace zen
