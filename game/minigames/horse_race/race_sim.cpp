/*
 * Replays the race frame by frame without a scene and gathers pay statistics over many runs. Each
 * frame advances the clock, moves the horses, places finishers and only then renews expired target
 * speeds. That order, and the order of the random draws, must match the scene for results to agree
 * draw for draw. SimulateRaces feeds one generator through all its races, so a seed fixes the
 * whole batch.
 */
#include "game/minigames/horse_race/race_sim.h"

#include <cmath>
#include <numeric>

namespace zen::horse_race {

RaceResult SimulateRace(Rng& rng, const RaceSetup& s) {
  struct Runner {
    float x = 0, velocity = 0, target = 0, progress = 0;
    double wake = 0;
    int64_t suspendFrame = 0;
    bool moving = true;
  };
  std::array<Runner, kHorses> r;
  for (Runner& h : r) {
    h.x = s.startX - s.reach;
    h.velocity = s.initialVelocity;
  }
  std::vector<int> order(kHorses), places(kHorses, kNotPlaced);
  std::iota(order.begin(), order.end(), 0);
  std::vector<float> progress(kHorses, 0);
  RaceResult out;
  int next = 1;
  bool started = false;
  double now = s.startTime;
  auto retarget = [&](Runner& h, int frame) {
    // The speed is drawn before the wait; swapping the two would give different races from the
    // same seed.
    h.target = rng.Range(kMinTargetSpeed, kMaxTargetSpeed);
    h.wake = now + rng.Range(kMinRetargetSeconds, kMaxRetargetSeconds);
    h.suspendFrame = frame;
  };
  for (int frame = 1; frame <= s.maxFrames; ++frame) {
    now += s.dt;
    // Start: each horse's drift sets its first target and wait.
    if (frame == 1)
      for (Runner& h : r) retarget(h, frame);
    // Update: the horses move, then the controller picks and places.
    if (started) {
      for (int i = 0; i < kHorses; ++i) {
        Runner& h = r[i];
        if (!h.moving) continue;
        h.velocity = EaseVelocity(h.velocity, h.target, s.dt);
        h.x += h.velocity * s.dt;
        if (h.x >= s.trackEnd) h.moving = false;
        progress[i] = TrackCompletion(s.reach, h.x, s.startX, s.finishX);
      }
    }
    // Set after the movement step, so a pick in frame 1 first moves the horses in frame 2.
    if (frame == s.pickFrame) started = true;
    for (int h : PlaceFinishers(order, places, progress, next)) out.finishFrame[h] = frame;
    // Timed sequences: the drifts whose wait is over.
    for (Runner& h : r)
      if (frame > h.suspendFrame && now + 1e-6 >= h.wake) retarget(h, frame);
    // The counter starts at 1 and rises with each placing, so it passes 6 once everyone is placed.
    // If maxFrames runs out first, complete stays false and frames stays 0.
    if (next > kHorses) {
      out.frames = frame;
      out.complete = true;
      break;
    }
  }
  for (int i = 0; i < kHorses; ++i) out.places[i] = places[i];
  return out;
}

RaceStats SimulateRaces(int64_t races, uint64_t seed, const RaceSetup& setup) {
  RaceStats st;
  Rng rng(seed);
  double sum = 0, sumSq = 0, seconds = 0;
  std::array<double, kHorses> perHorse{};
  for (int64_t n = 0; n < races; ++n) {
    const RaceResult res = SimulateRace(rng, setup);
    seconds += res.frames * setup.dt;
    for (int h = 0; h < kHorses; ++h) {
      const int place = res.places[h];
      if (place >= 1 && place <= kHorses) ++st.placeCounts[h][place - 1];
      const double pay = st.stake * CheckMiltiplier(place, false);
      perHorse[h] += pay;
      sum += pay;
      sumSq += pay * pay;
    }
  }
  st.races = races;
  if (races > 0) {
    const double visits = static_cast<double>(races) * kHorses;
    for (int h = 0; h < kHorses; ++h) st.meanPay[h] = perHorse[h] / static_cast<double>(races);
    // Every horse counts as one possible pick. A complete race pays 10 + 5 + 2 + 1 + 1 + 1 = 20
    // stakes over six visits, a mean of about 3333 for a stake of 1000.
    st.meanPay_anyHorse = sum / visits;
    // Rounding can push the difference slightly below zero, which would make the root NaN.
    st.stdDevPay = std::sqrt(std::max(0.0, sumSq / visits - st.meanPay_anyHorse * st.meanPay_anyHorse));
    st.meanSeconds = seconds / static_cast<double>(races);
  }
  return st;
}

}  // namespace zen::horse_race
