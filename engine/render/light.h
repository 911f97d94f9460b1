// Lights for the 2D scenes: the backend adds each as a soft additive glow
// (a point light lights a disc of `range`; a spot light a cone of
// `spotAngle` degrees along the object's forward axis, `range` long). A
// switched-off light (`enabled` false, or its object inactive) adds nothing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace zen {

enum class LightType { Point, Spot, Directional };

class Light : public Component {
 public:
  bool enabled = true;
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;       // world units
  float spotAngle = 30;   // full cone angle, degrees; spot lights only

  bool IsLit() const;     // enabled, active and bright enough to show
  // Light arriving at a world point: colour times intensity times a smooth
  // fall-off with distance (and with the angle off the axis for a spot).
  Color ContributionAt(Vec3 world) const;

  // Every lit light of the loaded scenes.
  static std::vector<Light*> AllLit();
};

}  // namespace zen
