/*
 * Works out the light that reaches a point and collects the lights that are lit. Directional
 * lights skip the distance and cone tests, so their colour is scaled by intensity alone.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"

namespace zen {

bool Light::IsLit() const { return enabled && intensity > 0 && gameObject->ActiveInHierarchy(); }

Color Light::ContributionAt(Vec3 world) const {
  if (!IsLit()) return Color::Clear();
  float k = intensity;
  if (type != LightType::Directional) {
    Vec3 d = world - transform.Position();
    float dist = d.Length();
    if (range <= 0 || dist >= range) return Color::Clear();
    // Squared fall-off: at half the range f is 0.5, leaving a quarter of the intensity.
    float f = 1 - dist / range;
    k *= f * f;
    // At the light's own position there is no direction to test against the cone.
    if (type == LightType::Spot && dist > 1e-6f) {
      float cosOff = Dot(d / dist, transform.Forward());
      float cosEdge = std::cos(Clamp(spotAngle, 0.0f, 179.0f) * 0.5f * kDeg2Rad);
      if (cosOff <= cosEdge) return Color::Clear();
      // Runs from 0 at the edge to 1 on the axis, measured in cosines. With spotAngle 120, cosEdge
      // is 0.5, so cosOff 0.55 gives e 0.1 and a factor of 0.4.
      float e = (cosOff - cosEdge) / std::max(1e-6f, 1 - cosEdge);
      k *= Clamp01(e * 4);  // soft edge over the outer quarter of the cone
    }
  }
  return {color.r * k, color.g * k, color.b * k, 1};
}

std::vector<Light*> Light::AllLit() {
  std::vector<Light*> out;
  World::Get().ForEachObject([&](GameObject& g) {
    if (!g.ActiveInHierarchy()) return;
    for (Light* l : g.GetComponents<Light>())
      if (l->IsLit()) out.push_back(l);
  });
  return out;
}

}  // namespace zen
