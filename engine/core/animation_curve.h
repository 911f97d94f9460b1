// Easing: named easing functions for procedural clips, and a keyframed curve
// (the wheel's spin: fraction of the turn by fraction of the time).
#pragma once

#include <vector>

namespace zen {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, InBack, OutBack };

// Maps 0..1 to 0..1 (the back eases overshoot in between); t is clamped.
float ApplyEase(Ease ease, float t);

class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;  // slopes (value per time)
  };
  std::vector<Key> keys;  // kept sorted by time

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> k);
  // Adds a key (replacing one at the same time) and keeps the keys sorted.
  void AddKey(Key key);
  // Hermite interpolation between keys; before the first and after the last
  // key the curve holds the end values. An empty curve is 0.
  float Evaluate(float t) const;

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: starts and stops gently.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace zen
