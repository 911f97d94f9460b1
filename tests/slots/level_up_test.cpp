// The level-up banner on the real machine: shown once the reels of the spin
// that reached the level stand, with the level and the triple-payout boost
// it grants, and gone after its few seconds.
#include <gtest/gtest.h>

#include "game/slots/level_up.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

TEST(LevelUp, TheGrantNamesTheBoostsGained) {
  EXPECT_EQ(LevelUpGrantText(1), "+1 TRIPLE PAYOUT BOOST");
  EXPECT_EQ(LevelUpGrantText(2), "+2 TRIPLE PAYOUT BOOSTS");
}

TEST(LevelUp, AReachedLevelShowsItsBannerOnceTheReelsStand) {
  SlotRun run;
  TestSlots* m = run.Load();
  LevelUpBanner* b = GameObject::Find("SlotCamera")->GetComponent<LevelUpBanner>();
  ASSERT_TRUE(b);
  run.Frames(2);
  EXPECT_FALSE(b->Showing()) << "the level the run began with is no news";
  ASSERT_EQ(run.profile->level, 1);
  const int held = run.profile->TripleXBr;
  run.profile->experience = run.profile->experienceToLevel - 5;  // the next stake of 9 reaches level 2

  run.Key(KeyCode::Space);
  run.Seconds(0.6f);
  ASSERT_TRUE(m->spinning);
  EXPECT_EQ(run.profile->level, 2);
  EXPECT_FALSE(b->Showing()) << "not over running reels";
  run.RunUntilIdle();
  run.Frames(1);
  ASSERT_TRUE(b->Showing());
  EXPECT_EQ(b->levelText->text, "2");
  EXPECT_EQ(b->grantText->text, "+1 TRIPLE PAYOUT BOOST");
  EXPECT_EQ(run.profile->TripleXBr, held + 1);
  EXPECT_TRUE(run.Logged("Level up: 2"));

  run.Seconds(LevelUpBanner::kShowSeconds + 0.1f);
  EXPECT_FALSE(b->Showing());
  // A spin that reaches no level shows nothing.
  run.Key(KeyCode::Space);
  run.RunUntilIdle();
  run.Frames(2);
  EXPECT_FALSE(b->Showing());
  EXPECT_EQ(b->AnnouncedLevel(), 2);
}

// A level reached on the way to a mini-game: the bonus game holds the banner,
// and the slot scene built anew on the way back shows it.
TEST(LevelUp, ALevelReachedOnTheWayToAMiniGameIsShownOnTheWayBack) {
  SlotRun run;
  run.Load();
  run.Frames(2);
  run.profile->inBonusGame = true;
  run.profile->level = 3;  // two levels at once, as a long absence could bring
  run.Frames(2);
  LevelUpBanner* b = GameObject::Find("SlotCamera")->GetComponent<LevelUpBanner>();
  EXPECT_FALSE(b->Showing());
  run.profile->inBonusGame = false;
  run.Load();  // the slot scene again
  run.Frames(1);
  b = GameObject::Find("SlotCamera")->GetComponent<LevelUpBanner>();
  ASSERT_TRUE(b->Showing());
  EXPECT_EQ(b->levelText->text, "3");
  EXPECT_EQ(b->grantText->text, "+2 TRIPLE PAYOUT BOOSTS");
}

}  // namespace
}  // namespace zen::test
