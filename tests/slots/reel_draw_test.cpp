// The reel builder's draws and strip arithmetic.
#include "game/slots/reel_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "tests/engine/test_support.h"

namespace zen::slots {
namespace {

TEST(ReelDraw, TheLastEntryOfAFourSymbolTableNeverLands) {
  // Symbol 3 is in the commonest class and still never drawn.
  const std::vector<Frequency> table{Frequency::Rare, Frequency::Rare, Frequency::Rare, Frequency::MostCommon};
  std::array<int, 4> seen{};
  Rng rng(11);
  for (int i = 0; i < 20000; ++i) seen[DrawSymbol(table, rng)]++;
  EXPECT_EQ(seen[3], 0);
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[2], 0);

  // The same through the engine-wide generator.
  Engine engine(test::QuietOptions());
  Random random;
  std::array<int, 4> seenEngine{};
  for (int i = 0; i < 20000; ++i) seenEngine[DrawSymbol(table, random)]++;
  EXPECT_EQ(seenEngine[3], 0);
  EXPECT_GT(seenEngine[1], 0);
}

TEST(ReelDraw, ClassesWeighTwelveSixFourThree) {
  const std::vector<Frequency> table{Frequency::MostCommon, Frequency::Common, Frequency::LessCommon,
                                     Frequency::Rare, Frequency::Rare};
  const int n = 250000;
  std::array<double, 4> count{};
  Rng rng(2026);
  for (int i = 0; i < n; ++i) count[DrawSymbol(table, rng)] += 1;
  const std::array<double, 4> weight{12, 6, 4, 3};
  double chi = 0;
  for (int g = 0; g < 4; ++g) {
    const double expected = n * weight[g] / 25.0;
    chi += (count[g] - expected) * (count[g] - expected) / expected;
  }
  EXPECT_LT(chi, 16.27);  // 3 degrees of freedom, p = 0.001
}

// A generator whose float draw is fixed, to test the blank threshold.
struct FixedFloat {
  float value;
  float Range(float, float) const { return value; }
};

TEST(ReelDraw, BlankStopsStartAboveFive) {
  EXPECT_EQ(DrawBlankOffset(FixedFloat{5.0f}), 0.0f);
  EXPECT_EQ(DrawBlankOffset(FixedFloat{5.01f}), 0.5f);
  EXPECT_EQ(DrawBlankOffset(FixedFloat{0.0f}), 0.0f);
  EXPECT_EQ(DrawBlankOffset(FixedFloat{9.99f}), 0.5f);
}

TEST(ReelDraw, StripLengthsFacePositionsAndRestPositions) {
  const float h = 1.1f, offsetY = -1.1f;
  const std::array<int, 3> lengths{StripLength(0, 10, 3), StripLength(1, 10, 3), StripLength(2, 10, 3)};
  EXPECT_EQ(lengths, (std::array<int, 3>{10, 13, 16}));
  EXPECT_EQ(FaceStripPosition(10, 0), 9);
  EXPECT_EQ(FaceStripPosition(10, 2), 7);
  EXPECT_EQ(FaceStripPosition(13, 0), 12);
  EXPECT_EQ(FaceStripPosition(16, 2), 13);
  EXPECT_FLOAT_EQ(RestPosition(10, h, offsetY, 0, 1), -8 * h + offsetY);
  EXPECT_FLOAT_EQ(RestPosition(13, h, offsetY, 0, 1), -11 * h + offsetY);
  EXPECT_FLOAT_EQ(RestPosition(16, h, offsetY, 0.5f, 1), -14 * h + offsetY - 1);
  EXPECT_FLOAT_EQ(StartPosition(h), -h);
}

TEST(ReelDraw, ARebuildCarriesTheOldFaceUpsideDown) {
  const std::vector<Frequency> table(8, Frequency::MostCommon);
  auto freq = [&](int g) { return table[g]; };
  // Reel 0 showed top 4, middle 1, bottom 0.
  const std::vector<int> previous{4, 1, 0, 2, 2, 2, 3, 3, 3};
  Rng a(5), b(5);
  ReelStrip fresh, rebuilt;
  DrawReelStrip(0, 10, 8, freq, {}, a, fresh);
  DrawReelStrip(0, 10, 8, freq, previous, b, rebuilt);
  EXPECT_EQ(rebuilt.symbols[0], 0);
  EXPECT_EQ(rebuilt.symbols[1], 1);
  EXPECT_EQ(rebuilt.symbols[2], 4);
  // The bottom three are still drawn (and thrown away): the rest of the strip
  // and the blank choice come out as on a first build with the same seed.
  EXPECT_EQ(fresh.blank, rebuilt.blank);
  for (int i = 3; i < 10; ++i) EXPECT_EQ(fresh.symbols[i], rebuilt.symbols[i]) << i;
  EXPECT_EQ(a.Next(), b.Next());
}

TEST(ReelDraw, TheFaceIsReadOffTheTopOfEachStrip) {
  std::array<ReelStrip, 3> reels;
  for (int j = 0; j < 3; ++j) {
    reels[j].symbols.resize(static_cast<size_t>(StripLength(j, 6, 3)));
    for (size_t i = 0; i < reels[j].symbols.size(); ++i) reels[j].symbols[i] = static_cast<int>(10 * j + i);
  }
  std::vector<int> face;
  ReadFace(reels, face);
  EXPECT_EQ(face, (std::vector<int>{5, 4, 3, 18, 17, 16, 31, 30, 29}));
}

}  // namespace
}  // namespace zen::slots
