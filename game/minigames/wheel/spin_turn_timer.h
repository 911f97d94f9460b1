// The free-turn countdown: a free turn comes 30 minutes after the last one.
// The time stamp is kept under "TIMER_KEY" as a UTC text that reads the same
// on every machine; an unreadable one makes the free turn ready at once.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_text.h"
#include "game/minigames/wheel/wheel_rules.h"

namespace zen::Vantrel {

class SpinTurnTimer : public Behaviour {
 public:
  static constexpr const char* TIMER_KEY = "TIMER_KEY";
  static constexpr int64_t nextFreeTurn = kFreeTurnPeriodSeconds;

  Ref<Text> timerText;
  double remainingTime = 0;  // seconds
  int64_t timeStamp = 0;     // UTC microseconds: start of the current period

  void OnEnable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void ActivateFreeSpin();
  // The free turn was taken: the next period starts now, on every later visit too.
  void FreeTurnTaken();

 private:
  static int64_t Now();
  void Store();
};

}  // namespace zen::Vantrel
