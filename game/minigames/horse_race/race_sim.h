// The horse race without a scene: the same frame-by-frame rules as the race
// scene (the drifting target speeds, the easing, the placing visit), driven
// by a generator of its own. The slot math tool uses it for the race's pay
// per visit; the tests check it against the scene, draw for draw.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "game/minigames/horse_race/race_rules.h"

namespace zen::horse_race {

// What the race scene sets up.
struct RaceSetup {
  float startX = 2.0f;
  float finishX = 33.0f;
  float trackEnd = 36.0f;         // horses stop here, still in view
  float reach = 0.85f;            // each horse's circle radius: its nose
  float initialVelocity = 0.5f;
  float dt = 1.0f / 60.0f;
  double startTime = 0;           // game time before the scene's first frame
  int pickFrame = 1;              // the frame (from 1) in which a horse is picked
  int maxFrames = 60 * 120;
};

struct RaceResult {
  std::array<int, kHorses> places{};   // per horse, 1..6
  std::array<int, kHorses> finishFrame{};
  int frames = 0;                      // frames until the last horse was placed
  bool complete = false;
};

// One race; `rng` is advanced by exactly the draws the scene makes.
RaceResult SimulateRace(Rng& rng, const RaceSetup& setup = {});

// Many races from one seed: how often each horse takes each place, and the
// pay per visit for the stake and the multipliers of a bonus-rotation visit.
struct RaceStats {
  int64_t races = 0;
  float stake = kBonusStake;
  std::array<std::array<int64_t, kHorses>, kHorses> placeCounts{};  // [horse][place - 1]
  std::array<double, kHorses> meanPay{};   // per horse picked
  double meanPay_anyHorse = 0;             // a horse picked at random
  double stdDevPay = 0;                    // of one visit with a random pick
  double meanSeconds = 0;                  // race length to the last finisher
};
RaceStats SimulateRaces(int64_t races, uint64_t seed, const RaceSetup& setup = {});

}  // namespace zen::horse_race
