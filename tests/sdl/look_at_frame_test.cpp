// How often a window looks at a frame that stands still: every step while
// it moves and after input, every sixth step once nothing changes, and
// never so seldom that a change waits more than a tenth of a second.
#include <gtest/gtest.h>

#include "engine/sdl/window.h"

namespace zen::test {
namespace {

TEST(LookAtFrame, EveryStepWhileMovingThenEverySixth) {
  struct Case {
    bool redraw, input;
    int unchanged;
    int64_t step;
    bool look;
  } cases[] = {
      {false, false, 0, 7, true},   {false, false, 5, 7, true},  // just changed: it may go on moving
      {false, false, 6, 7, false},  {false, false, 6, 12, true},  // then every sixth step
      {false, false, 500, 13, false}, {false, false, 500, 18, true},
      {true, false, 500, 13, true}, {false, true, 500, 13, true},  // a lost screen or input: at once
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookAtFrame(c.redraw, c.input, c.unchanged, c.step), c.look)
        << c.redraw << c.input << " " << c.unchanged << " at " << c.step;
}

TEST(LookAtFrame, AClockTickingOnAStillScreenCostsAFewLooksAndIsSeenWithinSixSteps) {
  // Sixty steps a second; the picture changes once a second (a countdown)
  // and each change is seen at the first look from then on.
  int unchanged = 0, looks = 0, latest = 0;
  int64_t pending = -1;
  for (int64_t step = 1; step <= 60 * 20; ++step) {
    if (step % 60 == 0) pending = step;
    if (!LookAtFrame(false, false, unchanged, step)) continue;
    if (step > 60 * 10) ++looks;  // the last ten seconds
    if (pending >= 0) {
      latest = std::max(latest, static_cast<int>(step - pending));
      pending = -1;
      unchanged = 0;
    } else {
      ++unchanged;
    }
  }
  EXPECT_LE(looks, 10 * 16);  // not 10 * 40, as when a change meant half a second of looking
  EXPECT_GE(looks, 10 * 10);
  EXPECT_LE(latest, 5);
}

TEST(LookAtFrame, AStillWindowSleepsUntilItsNextLook) {
  EXPECT_EQ(StepsUntilLook(false, 0, 100), 1);   // moving: every step
  EXPECT_EQ(StepsUntilLook(true, 500, 100), 1);  // input waits for nothing
  EXPECT_EQ(StepsUntilLook(false, 500, 100), 2);  // still: to step 102, a sixth
  EXPECT_EQ(StepsUntilLook(false, 500, 102), 6);
  for (int64_t s = 0; s < 30; ++s) {
    const int ahead = StepsUntilLook(false, 500, s);
    EXPECT_TRUE(LookAtFrame(false, false, 500, s + ahead)) << s;
  }
}

}  // namespace
}  // namespace zen::test
