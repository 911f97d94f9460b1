// The random generator: range ends and a rough uniformity check.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

TEST(Random, IntegerRangeIncludesLowAndExcludesHigh) {
  Rng r(42);
  std::set<int> seen;
  // With 10000 draws over eight values, missing one by chance is practically impossible.
  for (int i = 0; i < 10000; ++i) seen.insert(r.Range(0, 8));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // An empty or reversed range returns its low end.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    int v = r.Range(-3, -1);
    EXPECT_TRUE(v == -3 || v == -2);
  }
}

TEST(Random, FloatRangeReachesBothEnds) {
  Rng r(7);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float w = r.Range(0.0f, 9.99f);
    ASSERT_GE(w, 0.0f);
    ASSERT_LE(w, 9.99f);
  }
  // Of 200000 draws about 20 should fall below 1e-4, and as many within 1e-4 of one.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
  // The extremes are representable: the top and bottom 24-bit values.
  EXPECT_EQ(static_cast<float>(0) * (1.0f / 16777215.0f), 0.0f);
  // 16777215 is 2^24 - 1, and the product rounds to exactly 1, so the top end can be reached.
  EXPECT_EQ(static_cast<float>(16777215) * (1.0f / 16777215.0f), 1.0f);
}

TEST(Random, ChiSquareOfTenBinsIsPlausible) {
  Rng r(2026);
  std::array<int, 10> bins{};
  const int n = 100000;
  for (int i = 0; i < n; ++i) bins[r.Range(0, 10)]++;
  double chi = 0, e = n / 10.0;
  // Each bin adds its squared distance from the expected 10000, divided by 10000: a bin of 10100
  // adds 1.
  for (int b : bins) chi += (b - e) * (b - e) / e;
  EXPECT_LT(chi, 27.88);  // 9 degrees of freedom, p = 0.001
}

TEST(Random, SeedDecidesTheSequenceAndEngineUsesIt) {
  Rng a(9), b(9), c(10);
  EXPECT_EQ(a.Next(), b.Next());
  EXPECT_NE(a.Next(), c.Next());
  int first, second;
  {
    // Each engine lives in its own block, so the second starts from the seed afresh instead of
    // continuing the first sequence.
    Engine e(QuietOptions());
    first = Random::Range(0, 1000000);
  }
  {
    Engine e(QuietOptions());
    second = Random::Range(0, 1000000);
  }
  EXPECT_EQ(first, second);
}

TEST(Random, JumpGivesADifferentStream) {
  Rng a(1), b(1);
  // Both start from the same seed, so only the jump can make them differ.
  b.Jump();
  EXPECT_NE(a.Next(), b.Next());
}

}  // namespace
}  // namespace zen::test
