// A picture widget: a sprite (or a plain colour without one), drawn simple,
// nine-sliced by the sprite's borders, or partly filled (loading bars,
// radial timers).
#pragma once

#include "engine/ui/graphic.h"
#include "engine/render/texture.h"

namespace zen {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace FillOrigin

class Image : public Graphic {
 public:
  SpritePtr sprite;
  // Shown instead of `sprite` while set (a button's pressed picture).
  SpritePtr overrideSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;      // 0..1, used when type is Filled
  bool fillClockwise = true; // radial fills
  bool preserveAspect = false;
  // Scales nine-slice borders (1: a border pixel is a reference unit at 100 px per unit).
  float pixelsPerUnitMultiplier = 1;

  const SpritePtr& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
  void Populate(DrawList& list, const WidgetDraw& draw) override;
  // The screen rectangle the picture covers (after preserveAspect).
  Rect DrawRect(const WidgetDraw& draw) const;
};

}  // namespace zen
