// The wheel of fortune scene "demo".
#pragma once

#include "engine/core/world.h"

namespace zen {

inline constexpr const char* kWheelScene = "demo";

// Paints the wheel's pictures and reads data/wheel.json into the resource
// "FortuneWheelSetup" (both once per engine), then builds the scene.
void BuildWheelScene(Scene&);

// The layers of the wheel's contacts: segments hear only the pointer's
// trigger, dots only the pointer's stop.
inline constexpr int kWheelSegmentLayer = 20;
inline constexpr int kWheelDotLayer = 21;
inline constexpr int kWheelPointerLayer = 22;
inline constexpr int kWheelStopLayer = 23;

}  // namespace zen
