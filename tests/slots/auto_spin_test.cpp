// Auto-spin on the real machine: a run pays what the same taps pay, each
// stop condition ends it at once, and the hold on SPIN opens its panel.
#include <gtest/gtest.h>

#include "game/slots/auto_spin.h"
#include "game/slots/paytable.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;
using Why = AutoSpin::StopReason;

AutoSpin* AutoOf(SlotRun&) { return GameObject::Find("SlotCamera")->GetComponent<AutoSpin>(); }

// Frames until the run has ended and the reels stand (at most `limit`).
void RunOut(SlotRun& run, AutoSpin& a, int limit = 60 * 400) {
  for (int n = 0; n < limit && (a.Running() || run.machine->spinning); ++n) run.Frames(1);
}

TEST(AutoSpin, TwentyFiveSpinsEndWithTheBalanceOfTwentyFiveTaps) {
  SlotRun taps;
  TestSlots* m = taps.Load();
  ASSERT_TRUE(m);
  int spins = 0;
  for (int i = 0; i < 25; ++i) {
    taps.TapButton(F::Spin);
    if (m->spinning) ++spins;
    taps.RunUntilIdle();
    taps.Seconds(AutoSpin::kGapSeconds);
  }
  ASSERT_EQ(spins, 25);  // no offer took a tap's place

  SlotRun autoRun;
  ASSERT_TRUE(autoRun.Load());
  AutoSpin* a = AutoOf(autoRun);
  ASSERT_TRUE(a);
  a->Begin(25);
  EXPECT_EQ(a->SpinsLeft(), 25);
  RunOut(autoRun, *a);
  EXPECT_EQ(a->LastStop(), Why::Finished);
  EXPECT_EQ(autoRun.machine->builds, m->builds);
  EXPECT_EQ(autoRun.profile->coins, taps.profile->coins);
  EXPECT_EQ(autoRun.profile->counterBonus, 25);
  EXPECT_TRUE(autoRun.Logged("Auto-spin: 25 spins"));
}

TEST(AutoSpin, EachStopConditionEndsTheRunAtOnce) {
  struct Case {
    const char* name;
    Why why;
    std::function<void(SlotRun&)> arrange;  // before the run
    std::function<void(SlotRun&)> during;   // after the first spin has started
  };
  const Case cases[] = {
      {"big win", Why::BigWin, [](SlotRun& r) { r.machine->forcedFace = FaceWith({4, 4, 4}); }, nullptr},
      {"bonus game", Why::BonusGame, [](SlotRun& r) { r.machine->forcedFace = FaceWith({6, 6, 6}); }, nullptr},
      {"balance", Why::Balance,
       [](SlotRun& r) {
         r.machine->forcedFace = FaceWith({0, 0, 0});
         r.profile->coins = r.profile->fluxCoins = 12;  // one stake of 9, then 3 left
       },
       nullptr},
      {"pay table", Why::Panel, nullptr, [](SlotRun& r) { r.machine->PaytablePanel()->Show(); }},
      {"key", Why::Press, nullptr, [](SlotRun& r) { r.Key(KeyCode::Up); }},
      {"tap", Why::Press, nullptr, [](SlotRun& r) { r.Tap({240, 500}); }},
  };
  for (const Case& c : cases) {
    SlotRun run;
    TestSlots* m = run.Load();
    AutoSpin* a = AutoOf(run);
    if (c.arrange) c.arrange(run);
    a->Begin(10);
    run.Frames(1);
    ASSERT_TRUE(m->spinning) << c.name;
    EXPECT_EQ(a->SpinsLeft(), 9) << c.name;
    if (c.during) c.during(run);
    RunOut(run, *a);
    run.Seconds(2);
    EXPECT_EQ(a->LastStop(), c.why) << c.name;
    EXPECT_FALSE(a->Running()) << c.name;
    EXPECT_EQ(m->builds, 2) << c.name;  // the face at start and the one spin
    EXPECT_TRUE(run.Logged(std::string("Auto-spin stopped: ") + AutoSpin::ReasonName(c.why))) << c.name;
  }
}

TEST(AutoSpin, HoldingSpaceHalfASecondOpensThePanelAndADigitStartsARun) {
  SlotRun run;
  TestSlots* m = run.Load();
  AutoSpin* a = AutoOf(run);
  // A short press is a tap: one spin, no panel.
  run.Key(KeyCode::Space);
  EXPECT_TRUE(m->spinning);
  EXPECT_FALSE(a->PanelOpen());
  run.RunUntilIdle();

  run.engine->input().Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Space});
  run.Seconds(AutoSpin::kHoldSeconds - 0.1f);
  EXPECT_FALSE(a->PanelOpen());
  run.Seconds(0.2f);
  EXPECT_TRUE(a->PanelOpen());
  run.engine->input().Push({InputEvent::Type::KeyUp, {}, 0, KeyCode::Space});
  run.RunUntilIdle();
  const int builds = m->builds;
  // While the panel is up the machine's keys wait.
  run.Key(KeyCode::Space);
  EXPECT_FALSE(m->spinning);
  EXPECT_EQ(m->builds, builds);
  run.Key(KeyCode::Alpha3);
  EXPECT_FALSE(a->PanelOpen());
  EXPECT_TRUE(a->Running());
  run.Frames(2);
  EXPECT_TRUE(m->spinning);
  EXPECT_EQ(a->SpinsLeft(), 49);
}

}  // namespace
}  // namespace zen::test
