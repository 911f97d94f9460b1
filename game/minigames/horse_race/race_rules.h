// The horse race's rules as pure functions, shared by the race scene, the
// slot math tool's race simulation and the tests.
#pragma once

#include <climits>
#include <string>
#include <vector>

namespace zen::horse_race {

inline constexpr int kHorses = 6;
// A horse's place before it finishes.
inline constexpr int kNotPlaced = INT_MAX;
// The stake of a race opened from the bonus rotation.
inline constexpr float kBonusStake = 1000;

// The drift of a horse's target speed: a new target from this range, held
// for a time from the next one.
inline constexpr float kMinTargetSpeed = 1.75f;
inline constexpr float kMaxTargetSpeed = 4.0f;
inline constexpr float kMinRetargetSeconds = 1.15f;
inline constexpr float kMaxRetargetSeconds = 3.25f;

// The camera starts its chase at this speed and may change it by this
// share of it per frame.
inline constexpr float kCameraStartSpeed = 5;
inline constexpr float kCameraSpeedChange = 0.3f;

// "st", "nd", "rd" or "th" after the decimal number (11th, 12th, 13th, 21st).
std::string getOrdinalSuffix(int num);
// The stake multiplier for a place: 10, 5, 2, then 1 (0 in a bet game).
int CheckMiltiplier(int place, bool isBetGame);

// One frame of easing towards the target speed.
float EaseVelocity(float velocity, float target, float dt);
// Progress from the start line to the finish line, the horse's reach
// (its circle's radius) counted in, clamped to 0..1.
float TrackCompletion(float radius, float x, float startX, float finishX);

// The camera's chase, one frame. `speed` is the camera's current speed;
// returns the camera's new x. A zero frame time leaves both as they are.
float ChaseStep(float cameraX, float horseX, float dt, float& speed);

// The results line of a placed horse, "1st Red Rocket".
std::string ResultLine(int place, const std::string& name);

// The placing visit of one frame over the race's runners in their current
// order (`order` holds runner indices). Runners whose progress reached 1 and
// that have no place yet get the next place in visiting order; each placing
// re-sorts `order` by place (stably, so the unplaced keep their order) as
// the results do, before the visit goes on with the next index. `places` and
// `next` are updated; returns the runners placed this frame, in order.
std::vector<int> PlaceFinishers(std::vector<int>& order, std::vector<int>& places,
                                const std::vector<float>& progress, int& next);
// The stable re-sort by place the results and the visit share.
void SortByPlace(std::vector<int>& order, const std::vector<int>& places);

}  // namespace zen::horse_race
