// The bonus features' pure rules: the rotation, the single-cycle shuffle,
// the pick prize and the free-spin award.
#include "game/slots/bonus_rules.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/random.h"

namespace zen::slots {
namespace {

TEST(BonusRules, TheRotationRunsPickWheelMemoryDiceHorseRaceAndAround) {
  struct Case {
    int stored, next;
  };
  // The wrap is by value, not only at 5: a stored 9 also restarts at 1. A negative value is not
  // clamped but steps up by one, so -3 gives -2.
  for (const Case c : {Case{5, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 5}, Case{0, 1}, Case{9, 1}, Case{-3, -2}}) {
    EXPECT_EQ(NextBonusGame(c.stored), c.next) << c.stored;
  }
}

TEST(BonusRules, TheShuffleIsOneCycleThroughEveryPosition) {
  Rng rng(7);
  std::vector<float> one{4};
  SingleCycleShuffle(std::span<float>(one), rng);
  EXPECT_EQ(one, std::vector<float>{4});
  for (int k = 0; k < 20; ++k) {
    // Two entries have a single one-cycle order, the swap, so the result is fixed whatever rng
    // draws. A uniform shuffle would keep {1, 2} about half the time.
    std::vector<float> two{1, 2};
    SingleCycleShuffle(std::span<float>(two), rng);
    EXPECT_EQ(two, (std::vector<float>{2, 1}));
  }
  for (int k = 0; k < 200; ++k) {
    std::vector<int> v(12);
    std::iota(v.begin(), v.end(), 0);
    SingleCycleShuffle(std::span<int>(v), rng);
    // Following where each entry went from position 0 visits all 12.
    int at = 0, steps = 0;
    // v began as 0 to 11, so each value is also a position to go to next. A shorter cycle returns
    // to 0 early; the bound ends the walk if it never returns.
    do {
      at = v[at];
      ++steps;
    } while (at != 0 && steps <= 12);
    EXPECT_EQ(steps, 12);
  }
}

TEST(BonusRules, FreeSpinsByTheLargestCountReached) {
  const std::vector<std::pair<int, int>> table{{3, 5}, {4, 8}, {5, 12}};
  const int expect[10] = {0, 0, 0, 5, 8, 12, 12, 12, 12, 12};
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(FreeSpinsFor(n, table), expect[n]) << n;
  EXPECT_EQ(FreeSpinsFor(9, {}), 0);
}

TEST(BonusRules, ScattersCountAnywhereButOnABlankStoppedReel) {
  const std::vector<int> face{8, 1, 8, 2, 8, 3, 8, 8, 0};
  // The face is stored reel by reel: entries 6 to 8 are the third reel. Blanking it drops two 8s,
  // so 5 becomes 3.
  EXPECT_EQ(CountScatters(face, std::vector<float>{0, 0, 0}, 8), 5);
  EXPECT_EQ(CountScatters(face, std::vector<float>{0, 0, 0.5f}, 8), 3);
  EXPECT_EQ(CountScatters(face, std::vector<float>{0.5f, 0.5f, 0.5f}, 8), 0);
  EXPECT_EQ(CountScatters(face, std::vector<float>{0, 0, 0}, -1), 0);
  EXPECT_FLOAT_EQ(PickPrize(50, 3), 150);
}

}  // namespace
}  // namespace zen::slots
