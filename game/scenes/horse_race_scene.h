// The horse race scene "HorseRaceGame".
#pragma once

#include "engine/core/world.h"

namespace zen {

inline constexpr const char* kHorseRaceScene = "HorseRaceGame";

void BuildHorseRaceScene(Scene&);

}  // namespace zen
