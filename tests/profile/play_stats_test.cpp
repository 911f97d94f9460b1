// The play record: spins, stakes, wins, the biggest win and bonus games,
// for the run and in all; the all-time record is in the store the moment it
// changes and is read back by the next run.
#include <gtest/gtest.h>

#include "game/profile/play_session.h"
#include "game/profile/play_stats.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

TEST(PlayStats, StakesWinsAndTheBiggestWinAddUp) {
  PlayStats s;
  s.AddSpin(9);
  s.AddWin(40);
  s.AddSpin(0);  // a free spin is a spin that costs nothing
  s.AddStake(40);  // the win taken to the card table
  s.AddWin(80);
  s.AddWin(-5);  // nothing that is not a win counts
  s.AddBonusGame();
  EXPECT_EQ(s, (PlayStats{2, 49, 120, 80, 1}));
}

TEST(PlayStats, TheStoredAmountsReadBackExactlyAndRefuseDamage) {
  for (double v : {0.0, 9.0, 1234567890123.0, 0.5}) EXPECT_EQ(ParseStoredAmount(FormatStoredAmount(v)), v);
  for (const char* bad : {"", "-3", "nan", "inf", "12abc", " 5"}) EXPECT_FALSE(ParseStoredAmount(bad)) << bad;
}

TEST(PlayStats, SpinsOnTheMachineAreCountedAndKeptAcrossARestart) {
  TempDir dir;
  PlayStats overall;
  {
    SlotRun run(dir.path());
    TestSlots* m = run.Load();
    m->forcedFace = FaceWith({1, 1, 1}, {1, 1, 1}, 9);  // three bars pay
    run.Key(KeyCode::Space);
    run.RunUntilIdle();
    const float firstWin = m->TotalPayout();
    ASSERT_GT(firstWin, 0);
    m->forcedFace = FaceWith({7, 9, 0}, {1, 1, 1}, 9);  // nothing
    run.Key(KeyCode::Space);
    run.RunUntilIdle();
    const PlayStats& s = run.profile->sessionStats;
    EXPECT_EQ(s, (PlayStats{2, 18, firstWin, firstWin, 0}));
    EXPECT_EQ(run.profile->overallStats, s);
    overall = s;
    // On disk already, before any save of the set.
    PrefsStore disk(run.store().File(), PrefsStore::Access::ReadOnly);
    EXPECT_EQ(disk.GetInt(stats_keys::kSpins), 2);
    EXPECT_EQ(disk.GetString(stats_keys::kWon), FormatStoredAmount(firstWin));
  }
  SlotRun again(dir.path());
  again.Load();
  EXPECT_EQ(again.profile->overallStats, overall);
  EXPECT_EQ(again.profile->sessionStats, PlayStats{});
}

TEST(PlayStats, ADamagedStoredFigureStartsAtZeroAndTheRestStands) {
  SlotRun run;
  run.store().SetInt(stats_keys::kSpins, 41);
  run.store().SetString(stats_keys::kWon, "lots");
  run.store().SetString(stats_keys::kStaked, "369");
  run.store().SetInt(stats_keys::kBonusGames, -2);
  run.Load();
  const PlayStats& o = run.profile->overallStats;
  EXPECT_EQ(o.spins, 41);
  EXPECT_EQ(o.staked, 369);
  EXPECT_EQ(o.won, 0);
  EXPECT_EQ(o.bonusGames, 0);
  EXPECT_TRUE(run.Logged("Stored \"StatsWon\" is not an amount of coins; it starts at 0."));
  EXPECT_TRUE(run.Logged("Stored \"StatsBonusGames\" is not a count; it starts at 0."));
}

std::vector<std::string> Texts(GameObject* under, std::string_view name) {
  std::vector<std::string> out;
  for (TextLabel* t : under->GetComponentsInChildren<TextLabel>(true)) {
    if (t->gameObject->name == name) out.push_back(t->text);
  }
  return out;
}

TEST(PlayStats, TheInformationPanelShowsThisSessionAndAllTime) {
  SlotRun run;
  run.store().SetInt(stats_keys::kSpins, 40);
  run.store().SetString(stats_keys::kStaked, "360");
  run.store().SetString(stats_keys::kWon, "300");
  run.store().SetString(stats_keys::kBiggestWin, "120");
  run.store().SetInt(stats_keys::kBonusGames, 2);
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({1, 1, 1}, {1, 1, 1}, 9);
  run.Key(KeyCode::Space);
  run.RunUntilIdle();
  const std::string win = FormatF0(m->TotalPayout());
  m->InfoOn();
  run.Frames(1);
  run.Key(KeyCode::Left);  // round to the last page
  GameObject* page = m->InfoPanel->FindChild("Page STATISTICS");
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->ActiveSelf());
  EXPECT_EQ(Texts(page, "Session"), (std::vector<std::string>{"1", "9", win, win, "0"}));
  EXPECT_EQ(Texts(page, "Overall"),
            (std::vector<std::string>{"41", "369", FormatF0(300 + m->TotalPayout()), "120", "2"}));
  EXPECT_EQ(Texts(page, "Balance"), (std::vector<std::string>{BalanceMoveText(500, run.profile->coins)}));
}

}  // namespace
}  // namespace zen::test
