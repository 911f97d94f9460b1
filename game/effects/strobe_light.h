// StrobeLight: the object's light flashes, off for `time` seconds, then on
// for `time`, and so on for as long as the object lives (the lights around
// the big-win banner).
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace zen {

class StrobeLight : public Behaviour {
 public:
  float time = 0.5f;  // seconds per phase

  void Start() override;
  // Shown again after a hide: the flashing starts over, off first (a hide
  // ends every timed sequence of the object).
  void OnEnable() override;

  Routine Flicker();
};

class GameObject;

// `count` strobing point lights evenly round the edge of a rectangle of
// `size` (world units) centred on `parent`, named "Strobe 1", "Strobe 2", ...
// in the given colours in turn. Every other light flashes twice as fast
// (`time` / 2), so the ring seems to chase.
std::vector<GameObject*> AddStrobeRing(GameObject* parent, Vec2 size, int count, const std::vector<Color>& colors,
                                       float range, float time = 0.5f);

}  // namespace zen
