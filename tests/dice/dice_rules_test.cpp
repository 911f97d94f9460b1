// The dice game's pure rules: the dice text, face reading, the throw force,
// totals and the pay of a visit.
#include <gtest/gtest.h>

#include "game/minigames/dice/dice_rules.h"

namespace zen::dice {
namespace {

TEST(DiceText, ParsesCountAndType) {
  struct Case {
    const char* text;
    std::optional<DiceText> want;
  } cases[] = {
      {"2d6", DiceText{2, "d6"}},      {"d6", DiceText{1, "d6"}},      {"2D6", DiceText{2, "d6"}},
      {"3d10", DiceText{3, "d10"}},    {"2d6d4", DiceText{2, "d6"}},   {"d6d4", DiceText{1, "d6d4"}},
      {"24d6", DiceText{24, "d6"}},    {"1d", DiceText{1, "d"}},
      // Nothing to roll, or text that is not a count.
      {"0d6", std::nullopt},           {"6", std::nullopt},            {"", std::nullopt},
      {"-1d6", std::nullopt},          {" 2d6", std::nullopt},         {"2.5d6", std::nullopt},
      {"xd6", std::nullopt},           {"25d6", std::nullopt},         {"99999999999d6", std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = ParseDiceText(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (!got) continue;
    EXPECT_EQ(got->count, c.want->count) << c.text;
    EXPECT_EQ(got->dieType, c.want->dieType) << c.text;
  }
}

TEST(DiceFaces, ReadsTheFaceThatPointsUp) {
  struct Case {
    Vec3 up;
    HitVectorFn table;
    int want;
  } cases[] = {
      {{0.10f, -0.05f, 0.99f}, D6HitVector, 1},  // slightly tilted: sum of differences 0.16
      {{0.71f, 0, 0.71f}, D6HitVector, 0},       // resting on an edge: no face within the margin
      {{0.05f, 0.97f, -0.2f}, D6HitVector, 5},
      {{-0.6f, 0.6f, 0.5f}, D6HitVector, 0},     // on a corner
      {Vec3{0.4f, 0.7f, -0.7f}.Normalized(), D10HitVector, 2},
      {Vec3{0, 1, 1}.Normalized(), D10HitVector, 5},
      {{0, 0, 1}, D10HitVector, 0},              // a d10 on its point reads nothing
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFace(c.up, c.table), c.want) << c.up;
  // Every side's own vector reads as that side.
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(ReadFace(D6HitVector(s), D6HitVector), s);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(ReadFace(D10HitVector(s), D10HitVector), s);
  EXPECT_EQ(D6HitVector(0), Vec3{});
  EXPECT_EQ(D6HitVector(7), Vec3{});
  EXPECT_EQ(D10HitVector(11), Vec3{});
}

TEST(DiceThrow, ForcePointsFromTheDrawnPointTowardsTheOrigin) {
  const Vec3 spawn{0, 9, -13};
  struct Case {
    float a, b, c;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {0.5f, 0.25f, 0.75f}};
  for (const Case& c : cases) {
    const Vec3 f = ThrowForce(spawn, c.a, c.b, c.c);
    EXPECT_NEAR(f.Length(), 90 + 70 * c.c, 1e-3f);
    const Vec3 t = spawn + Vec3{0, 0.75f + 48 * c.a, -6 - 8 * c.b};
    EXPECT_NEAR(Dot(f.Normalized(), t.Normalized()), -1, 1e-5f);
  }
  // From the near end the dice go down and away from the player.
  const Vec3 f = ThrowForce(spawn, 0.3f, 0.6f, 0.1f);
  EXPECT_LT(f.y, 0);
  EXPECT_GT(f.z, 0);
}

TEST(DiceTotals, MultiplierTimesTheSum) {
  EXPECT_EQ(DiceTotal({3, 4}), 7000);
  EXPECT_EQ(DiceTotal({6, 0}), 6000);  // a die that reads nothing adds nothing
  EXPECT_EQ(DiceTotal({}), 0);
  EXPECT_EQ(DiceTotal({2, 5}, 10), 70);
}

TEST(DiceVisitPay, TwoFairDicePaySevenThousandOnAverage) {
  const VisitPay p = DiceVisitPay();
  EXPECT_EQ(p.low, 2000);
  EXPECT_EQ(p.high, 12000);
  ASSERT_EQ(p.totals.size(), 11u);
  EXPECT_NEAR(p.totals[5].second, 6.0 / 36, 1e-12);  // a total of 7
  EXPECT_NEAR(p.mean, 7000, 1e-6);
  EXPECT_NEAR(p.stdDev, 1000 * std::sqrt(35.0 / 6), 1e-6);
  double sum = 0;
  for (auto [coins, chance] : p.totals) sum += chance;
  EXPECT_NEAR(sum, 1, 1e-12);
}

}  // namespace
}  // namespace zen::dice
