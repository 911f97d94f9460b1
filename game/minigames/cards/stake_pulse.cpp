/*
 * Watches the text of the label on its own object and, when the number in it rises, enlarges and
 * tints the label along half a sine wave, then returns to the size and colour remembered at start.
 */
#include "game/minigames/cards/stake_pulse.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zen {

void StakePulse::Start() {
  label_ = GetComponent<TextLabel>();
  if (label_) {
    last_ = label_->text;
    restColor_ = label_->color;
  }
  if (label_) restSize_ = label_->fontSize;
}

void StakePulse::Update() {
  if (!label_) return;
  if (label_->text != last_) {
    // Only a rise swells; a loss shows as the loss notice instead.
    const bool rise = std::atof(label_->text.c_str()) > std::atof(last_.c_str());
    last_ = label_->text;
    if (rise) startedAt_ = Time::Now();
  }
  strength_ = 0;
  // -1 means no swell is running. Halfway, u = 0.5 gives strength 1, so a size of 30 peaks at 42.
  if (startedAt_ >= 0) {
    const float u = static_cast<float>((Time::Now() - startedAt_) / kSeconds);
    if (u >= 1) startedAt_ = -1;
    else strength_ = std::sin(u * kPi);
  }
  label_->fontSize = restSize_ * (1 + kGrowth * strength_);
  label_->color = Lerp(restColor_, flash, strength_);
}

}  // namespace zen
