// A short swell of a text label whenever its text changes: the stake grows
// and glows gold for a moment after a right guess, so the player sees the
// doubling as well as hears it.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/text_label.h"

namespace zen {

class StakePulse : public Behaviour {
 public:
  static constexpr float kSeconds = 0.45f;
  static constexpr float kGrowth = 0.4f;  // extra scale at the peak
  Color flash = Color::FromBytes(255, 220, 90);

  void Start() override;
  void Update() override;
  // 0 at rest, 1 at the peak.
  float Strength() const { return strength_; }

 private:
  TextLabel* label_ = nullptr;
  std::string last_;
  float restSize_ = 0;
  Color restColor_ = Color::White();
  double startedAt_ = -1;
  float strength_ = 0;
};

}  // namespace zen
