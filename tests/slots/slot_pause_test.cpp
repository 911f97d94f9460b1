// Pausing the game on the slot machine (the window lost focus or was
// minimised): the profile and the reminder are saved, the boosts' clocks and
// the machine stand still, and on resume all goes on with the time it had.
#include <gtest/gtest.h>

#include "engine/run/notifications.h"
#include "game/profile/notification.h"
#include "tests/engine/test_support.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

TEST(SlotPause, SavesStandsStillAndResumesWithTheTimeLeft) {
  TempDir dir;
  SlotRun run(dir.path());
  TestSlots* m = run.Load();
  m->SetMoreBonus();
  run.profile->SetDoubleWinPayout();
  run.Seconds(10);

  run.engine->Pause(true);
  EXPECT_TRUE(run.Logged("Vegas on pause True save prefs"));
  EXPECT_TRUE(run.Logged("User on pause True save prefs"));
  {
    PrefsStore saved(dir.path() / "prefs.sqlite");
    EXPECT_NEAR(saved.GetFloat(std::string(profile_keys::kDoubleWinPayoutTimer)), 290, 0.2);
    EXPECT_NEAR(saved.GetFloat(std::string(profile_keys::kMoreBonusTimer)), 110, 0.2);
  }
  // An hour away from the game: nothing of it moves.
  run.clock->Advance(3600);
  run.Seconds(60);
  EXPECT_NEAR(run.profile->doubleWinPayoutTimer, 290, 0.2);
  EXPECT_NEAR(run.profile->moreBonusTimer, 110, 0.2);

  run.engine->Pause(false);
  EXPECT_TRUE(run.Logged("Vegas on pause False load prefs"));
  EXPECT_TRUE(run.Logged("User on pause False load prefs"));
  // The reminder counts a day from the return.
  EXPECT_EQ(LocalNotifications::Find(notification::kReminderId)->dueUtcMicros,
            run.clock->UtcNowMicros() + 86400LL * 1'000'000);
  run.Seconds(10);
  EXPECT_NEAR(run.profile->doubleWinPayoutTimer, 280, 0.2);
  EXPECT_NEAR(run.profile->moreBonusTimer, 100, 0.2);
  EXPECT_TRUE(run.profile->doubleWinPayout);
}

}  // namespace
}  // namespace zen::test
