// Quick stop on the real machine: a second press during a spin lands the
// reels on the face the spin decided at its start, at once, and pays the
// same; off (the default), the second press leaves the reels running.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/slots/play_settings.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

struct Outcome {
  std::vector<std::vector<int>> faces;
  std::vector<float> pays;
  double coins = 0;
};

// Twelve spins by Space; with quick stop on, each gets a second Space, half
// of them in the spin's opening delay and half while the reels run.
Outcome Play(bool quick) {
  SlotRun run;
  TestSlots* m = run.Load();
  play_settings::SetQuickStop(quick);
  Outcome o;
  for (int i = 0; i < 12; ++i) {
    run.Key(KeyCode::Space);
    EXPECT_TRUE(m->spinning);
    if (quick) {
      const bool inDelay = i % 2 == 0;
      run.Frames(inDelay ? 6 : 30);
      run.Key(KeyCode::Space);
      if (inDelay) {
        EXPECT_LE(run.RunUntilIdle(), 20) << "spin " << i;
      }
      EXPECT_FALSE(m->spinning) << "spin " << i;
    }
    run.RunUntilIdle();
    o.faces.push_back(m->FaceIcons());
    o.pays.push_back(m->TotalPayout());
    run.Seconds(1.5f);
  }
  o.coins = run.profile->coins;
  EXPECT_EQ(run.Logged("Quick stop: the reels land at once"), quick);
  return o;
}

TEST(QuickStop, SameSeedLandsTheSameFacesWithTheSamePayAndBalance) {
  const Outcome off = Play(false);
  const Outcome on = Play(true);
  EXPECT_EQ(on.faces, off.faces);
  EXPECT_EQ(on.pays, off.pays);
  EXPECT_EQ(on.coins, off.coins);
  // The seed gives wins as well as losses, so the pay was really compared.
  EXPECT_GT(*std::max_element(off.pays.begin(), off.pays.end()), 0);
}

TEST(QuickStop, TheSecondPressStopsOnlyWhenSwitchedOn) {
  struct Case {
    const char* name;
    bool on;
    bool tap;  // a tap on SPIN, else Space
    bool stopped;
  };
  const Case cases[] = {
      {"off, Space", false, false, false},
      {"on, Space", true, false, true},
      {"on, tap on SPIN", true, true, true},
  };
  for (const Case& c : cases) {
    SlotRun run;
    TestSlots* m = run.Load();
    EXPECT_FALSE(play_settings::QuickStop()) << "off until chosen";
    play_settings::SetQuickStop(c.on);
    const std::array<int, 9> face = FaceWith({1, 1, 1}, {1, 1, 1}, 9);  // three bars on the middle line
    m->forcedFace = face;
    const double before = run.profile->coins;
    run.TapButton(F::Spin);
    run.Seconds(0.5f);
    ASSERT_TRUE(m->spinning) << c.name;
    const int requests = run.profile->counterBonus;
    if (c.tap) run.TapButton(F::Spin);
    else run.Key(KeyCode::Space);
    EXPECT_EQ(!m->spinning, c.stopped) << c.name;
    // A press that stops the spin is not another spin request.
    EXPECT_EQ(run.profile->counterBonus, requests + (c.stopped ? 0 : 1)) << c.name;
    run.RunUntilIdle();
    EXPECT_EQ(m->FaceIcons(), std::vector<int>(face.begin(), face.end())) << c.name;
    EXPECT_EQ(run.profile->coins, before - 9 + m->TotalPayout()) << c.name;
    EXPECT_GT(m->TotalPayout(), 0) << c.name;
    // The reels settle on their stops as after a full spin.
    run.Seconds(1);
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(m->ReelY(r), m->reelInfo[r].targetPosition, 1e-3f) << c.name;
  }
}

TEST(QuickStop, TheChoiceIsOnDiskTheMomentItIsMade) {
  TempDir dir;
  SlotRun run(dir.path());
  run.Load();
  play_settings::SetQuickStop(true);
  // Read by another reader while the game still runs, as after a kill.
  PrefsStore disk(run.store().File(), PrefsStore::Access::ReadOnly);
  EXPECT_EQ(disk.GetInt(play_settings::kQuickStop), 1);
}

// The menu's QUICK STOP row turns it on with a tap, and the next spin's
// second press lands at once.
TEST(QuickStop, TheMenuSwitchTurnsItOn) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->MenuOn();
  run.Frames(1);
  GameObject* row = m->MenuPanel->FindChild("MenuRow QUICK STOP");
  ASSERT_TRUE(row);
  run.Tap(run.ScreenPointOf(*row->FindChild("Switch")));
  EXPECT_TRUE(play_settings::QuickStop());
  EXPECT_EQ(row->FindChild("Value")->GetComponent<TextLabel>()->text, "ON");
  run.Key(KeyCode::Escape);
  run.Seconds(0.6f);
  run.Key(KeyCode::Space);
  run.Seconds(0.5f);
  ASSERT_TRUE(m->spinning);
  run.Key(KeyCode::Space);
  EXPECT_FALSE(m->spinning);
}

}  // namespace
}  // namespace zen::test
