/*
 * Steers the Light on its own object: OnGUI lets sliders change the stored values, and Update
 * writes them to the light, the spot angle only when it is a spot light.
 */
#include "game/effects/light_control.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/render/light.h"

namespace zen {

// Runs from red at 0 through yellow, green, cyan and blue to magenta at 5, moving one channel per
// unit: 2.25 gives {0, 1, 0.25, 1}.
Color LightColor(float c) {
  c = std::clamp(c, 0.0f, 5.0f);
  if (c <= 1) return {1, c, 0, 1};
  if (c <= 2) return {2 - c, 1, 0, 1};
  if (c <= 3) return {0, 1, c - 2, 1};
  if (c <= 4) return {0, 4 - c, 1, 1};
  return {c - 4, 0, 1, 1};
}

void LightControl::Update() {
  Light* light = GetComponent<Light>();
  if (!light) return;
  light->color = LightColor(light_color);
  light->intensity = light_intensity;
  if (light->type == LightType::Spot) light->spotAngle = light_spotangle;
}

void LightControl::OnGUI() {
  Light* light = GetComponent<Light>();
  if (!light) return;
  light_intensity = GUI::HorizontalSlider(kIntensitySlider, light_intensity, 0, 1);
  light_color = GUI::HorizontalSlider(kColorSlider, light_color, 0, 5);
  if (light->type == LightType::Spot)
    light_spotangle = GUI::HorizontalSlider(kSpotAngleSlider, light_spotangle, 20, 50);
}

}  // namespace zen
