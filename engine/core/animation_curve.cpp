/*
 * Computes named easing formulas and keyframed Hermite curves. The constructor puts the keys in
 * time order and AddKey keeps them so; Evaluate relies on that order for its end checks and its
 * binary search. The two factories only choose tangents, so both shapes run through the same
 * Evaluate.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace zen {

float ApplyEase(Ease ease, float t) {
  t = Clamp01(t);
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(kPi * t);
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      // u runs from -1 to 0: t = 0 gives 1 - c3 + c1 = 0, t = 1 gives 1, and the squared term
      // lifts the value above 1 on the way.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

AnimationCurve::AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(Key key) {
  auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.time == key.time; });
  if (it != keys.end()) {
    *it = key;
    return;
  }
  keys.insert(std::upper_bound(keys.begin(), keys.end(), key, [](const Key& a, const Key& b) { return a.time < b.time; }),
              key);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // t lies strictly between the first and last times here, so hi is neither begin() nor end() and
  // hi - 1 is a valid key.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *hi;
  const Key& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time, so they are scaled by dt to match s. At s = 0.5 the
  // weights are 0.5, 0.125, 0.5 and -0.125, so flat tangents give the mean of both values.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope becomes 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

}  // namespace zen
