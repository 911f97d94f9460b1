// The run's play time and the play-time reminder's clock. Game time counts
// in every scene while the game is not paused; after every interval of it
// (a setting in minutes; 0 turns the reminder off) the reminder is due,
// until the slot machine has shown it.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace zen {

struct PlayClock {
  double played = 0;         // seconds of play this run
  double sinceReminder = 0;  // seconds of play since the last reminder (or the start)
  bool due = false;

  // One frame of play under the interval of the moment; with the reminder
  // off nothing is due and a later interval starts afresh.
  void Advance(double seconds, int intervalMinutes);
  void Shown();
};

// "LESS THAN A MINUTE", "45 MINUTES", "1 HOUR", "2 HOURS 5 MINUTES".
std::string PlayTimeText(double seconds);
// "BALANCE 500 → 1240 (+740)", with "(-260)" for a fall and "(NO CHANGE)".
std::string BalanceMoveText(double from, double to);

// On the profile object, so the clock runs through every scene of the run.
class PlaySession : public Behaviour {
 public:
  PlayClock clock;
  void Update() override;
};

// The run's session, on the profile object; null before the profile exists.
PlaySession* FindPlaySession();

}  // namespace zen
