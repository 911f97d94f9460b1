// The level-up moment: when the player reaches a new level, a banner over
// the marquee shows the level and what it grants (one triple-payout boost a
// level, given by the machine as the experience comes in), with its sound,
// for a few seconds once the reels stand. A level reached on a spin that
// leads to a mini-game is shown when the slot machine is back.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/text_label.h"

namespace zen {

class VegasSlots;

// "+1 TRIPLE PAYOUT BOOST", "+2 TRIPLE PAYOUT BOOSTS".
std::string LevelUpGrantText(int levelsGained);

class LevelUpBanner : public Behaviour {
 public:
  static constexpr float kShowSeconds = 3.0f;
  static constexpr float kFadeSeconds = 0.3f;

  Ref<VegasSlots> slots;
  Ref<GameObject> banner;  // hidden until a level is reached
  Ref<TextLabel> levelText, grantText;

  bool Showing() const;
  // The level the player has last been shown (this run).
  int AnnouncedLevel() const;

  void Update() override;

 private:
  float timer_ = 0;
};

}  // namespace zen
