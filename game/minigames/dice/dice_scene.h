// The dice game's scene "demoDice": a felt table with padded rails seen by
// a perspective camera from the player's side, the roller, the spawn point
// the dice are thrown from, the screen's texts and the sounds.
//
// World (units; a die is 3 across): the felt lies at y 0 over
// x -kTableHalf.x .. kTableHalf.x and z -kTableHalf.y .. kTableHalf.y (z
// away from the player); the dice are thrown from the near end.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace zen {

inline const std::string kDiceScene = "demoDice";

namespace dice {
inline constexpr Vec2 kTableHalf{11, 17};
inline constexpr float kRailWidth = 2.6f;
inline constexpr float kRailHeight = 2.4f;
inline constexpr Vec3 kSpawnPoint{0, 9, -13};
// The screen's places (480 x 800 reference, y from the top).
inline constexpr Rect kWinPanel{20, 594, 440, 200};
inline constexpr Rect kCollectButton{130, 716, 220, 61};
}  // namespace dice

void BuildDiceScene(Scene&);
// The dice game's art, templates and materials, and its scene.
void RegisterDiceGame(Engine& engine);

}  // namespace zen
