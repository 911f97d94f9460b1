/*
 * Holds the race's arithmetic apart from any scene, so the scene and the simulation can share it.
 * TrackCompletion turns a position into progress, and PlaceFinishers turns progress into places.
 * CheckMiltiplier then maps a place to a payout factor. State is kept by the caller and passed in
 * by reference.
 */
#include "game/minigames/horse_race/race_rules.h"

#include <algorithm>
#include <cmath>

namespace zen::horse_race {

std::string getOrdinalSuffix(int num) {
  const std::string s = std::to_string(num);
  auto endsWith = [&](const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
  };
  // The teens must be tested first: 111 ends in 1 but takes "th", while 21 falls through to "st".
  if (endsWith("11") || endsWith("12") || endsWith("13")) return "th";
  if (endsWith("1")) return "st";
  if (endsWith("2")) return "nd";
  if (endsWith("3")) return "rd";
  return "th";
}

int CheckMiltiplier(int place, bool isBetGame) {
  switch (place) {
    case 1: return 10;
    case 2: return 5;
    case 3: return 2;
    default: return isBetGame ? 0 : 1;
  }
}

float EaseVelocity(float velocity, float target, float dt) {
  // The cap stops a frame longer than two seconds from overshooting the target. From 0.5 towards 4
  // with dt 0.1, the result is 0.675.
  return velocity + (target - velocity) * std::min(1.0f, 0.5f * dt);
}

float TrackCompletion(float radius, float x, float startX, float finishX) {
  const float length = finishX - startX;
  // A track whose lines coincide counts every horse as finished.
  if (!(std::fabs(length) > 0)) return 1;
  // With radius 0.85 and lines at 2 and 33, progress reaches 1 at x = 32.15, when the nose touches
  // the line.
  return std::clamp((radius + (x - startX)) / length, 0.0f, 1.0f);
}

float ChaseStep(float cameraX, float horseX, float dt, float& speed) {
  if (!(dt > 0)) return cameraX;
  const float maxSpeedChange = speed * kCameraSpeedChange;
  // This is the change that would land the camera exactly on the horse this frame. At speed 5 the
  // limit below allows only 1.5 of it.
  float change = (horseX - cameraX) / dt - speed;
  if (std::fabs(change) > maxSpeedChange) change = change > 0 ? maxSpeedChange : -maxSpeedChange;
  speed += change;
  return cameraX + speed * dt;
}

std::string ResultLine(int place, const std::string& name) {
  return std::to_string(place) + getOrdinalSuffix(place) + " " + name;
}

void SortByPlace(std::vector<int>& order, const std::vector<int>& places) {
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return places[a] < places[b]; });
}

std::vector<int> PlaceFinishers(std::vector<int>& order, std::vector<int>& places,
                                const std::vector<float>& progress, int& next) {
  std::vector<int> placed;
  for (size_t i = 0; i < order.size(); ++i) {
    const int h = order[i];
    if (progress[h] < 1 || places[h] != kNotPlaced) continue;
    places[h] = next++;
    placed.push_back(h);
    // The newcomer holds the highest place so far, so it moves to just behind the placed runners.
    // Entries after i stay put, and the loop skips nobody.
    SortByPlace(order, places);
  }
  return placed;
}

}  // namespace zen::horse_race
