// LightControl: the object's light set from three values that the player
// changes with sliders in the GUI pass: intensity, a colour walked along the
// rainbow, and (spot lights only) the cone angle.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace zen {

// The colour at `c` in 0..5: red (0), yellow (1), green (2), cyan (3),
// blue (4), magenta (5), blending linearly between them; alpha 1. Values
// outside 0..5 count as the nearest end.
Color LightColor(float c);

class LightControl : public Behaviour {
 public:
  float light_intensity = 0.5f;  // 0..1
  float light_color = 0.5f;      // 0..5, see LightColor
  float light_spotangle = 30;    // degrees, 20..50

  // Where the sliders stand (GUI pixels).
  static constexpr Rect kIntensitySlider{50, 25, 100, 30};
  static constexpr Rect kColorSlider{50, 75, 100, 30};
  static constexpr Rect kSpotAngleSlider{50, 125, 100, 30};

  void Update() override;
  void OnGUI() override;
};

}  // namespace zen
