// The pay rules: every edge case of the pay table, the counters, and a
// whole spin's lines.
#include "game/slots/pay_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zen::slots {
namespace {

constexpr int kBonus = 6;
// Added to a symbol's number, this gives a value halfway between two symbols, so a blank stop
// equals no symbol: a seven (4) becomes 4.5.
constexpr float kBlank = 0.5f;

// One row of the pay table: what the line shows, the bet and boosts in force, and the outcome
// EvaluateLine must give.
struct PayCase {
  std::string name;
  std::array<int, 3> symbols;
  std::array<float, 3> blank;   // per reel 0 or 0.5
  float bet;
  bool doublePayout, triplePayout;
  // The row the line crosses on each reel, from 0 at the top to 2 at the bottom. A winning reel is
  // marked with this row, so a diagonal line tells a mark of the right reel from a mark of the
  // wrong one.
  LineRows rows;
  // The whole pay with bet, wilds and boosts in it. One wild triples a line and two make it
  // ninefold: sevens pay 100, then 300 with one wild and 900 with two.
  float pay;
  LineRows marks;               // only checked when the line wins
  PayRule rule;
};

const LineRows kMid{1, 1, 1};
const LineRows kDiag{0, 1, 2};
// Stands in the rows that pay nothing, where the marks are not compared.
const LineRows kNone{kNoIcon, kNoIcon, kNoIcon};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class PayTable : public ::testing::TestWithParam<PayCase> {};

TEST_P(PayTable, PaysMarksAndNamesTheRule) {
  const PayCase& c = GetParam();
  LineInput in;
  // The whole part carries the symbol and the half carries the blank, which is the form the
  // counters compare.
  for (int j = 0; j < 3; ++j) in.values[j] = static_cast<float>(c.symbols[j]) + c.blank[j];
  in.rows = c.rows;
  in.bonusIconID = kBonus;
  in.betAmount = c.bet;
  // The boosts multiply each other as well as the bet: three bars at 2 coins with both on pay 10 x
  // 2 x 2 x 3 = 120.
  in.doubleWinPayout = c.doublePayout;
  in.tripleWinPayout = c.triplePayout;
  const LineOutcome o = EvaluateLine(in);
  EXPECT_FLOAT_EQ(o.winningValue, c.pay);
  // Holds because no row of the table lines up three bonus symbols; such a line wins with a pay of
  // 0.
  EXPECT_EQ(o.winner, c.pay > 0);
  EXPECT_EQ(o.rule, c.rule);
  if (c.pay > 0) {
    EXPECT_EQ(o.winningIconIDs, c.marks);
  }
  EXPECT_FALSE(o.bonus);
}

// At 1 coin without boosts unless stated.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PayTable,
    ::testing::Values(
        PayCase{"ThreeWilds", {5, 5, 5}, {}, 1, false, false, kMid, 1000, kMid, PayRule::ThreeWilds},
        PayCase{"ThreeWildsAtThreeCoinsIsTheJackpot", {5, 5, 5}, {}, 3, false, false, kMid, 4000, kMid,
                PayRule::ThreeWilds},
        PayCase{"ThreeWildsAtTwoCoins", {5, 5, 5}, {}, 2, false, false, kMid, 2000, kMid, PayRule::ThreeWilds},
        PayCase{"JackpotWithDoublePayout", {5, 5, 5}, {}, 3, true, false, kMid, 8000, kMid, PayRule::ThreeWilds},
        PayCase{"ThreeSevens", {4, 4, 4}, {}, 1, false, false, kMid, 100, kMid, PayRule::Sevens},
        PayCase{"WildAndTwoSevens", {5, 4, 4}, {}, 1, false, false, kMid, 300, kMid, PayRule::Sevens},
        PayCase{"TwoWildsAndASeven", {5, 5, 4}, {}, 1, false, false, kMid, 900, kMid, PayRule::Sevens},
        PayCase{"SevenWildSevenTriplePayout", {4, 5, 4}, {}, 1, false, true, kMid, 900, kMid, PayRule::Sevens},
        PayCase{"ThreeTripleBars", {3, 3, 3}, {}, 1, false, false, kMid, 40, kMid, PayRule::TripleBars},
        PayCase{"ThreeDoubleBars", {2, 2, 2}, {}, 1, false, false, kMid, 20, kMid, PayRule::DoubleBars},
        PayCase{"ThreeBars", {1, 1, 1}, {}, 1, false, false, kMid, 10, kMid, PayRule::Bars},
        PayCase{"MixedBars", {1, 2, 3}, {}, 1, false, false, kMid, 5, kMid, PayRule::AnyBar},
        PayCase{"MixedBarsWithAWild", {1, 5, 3}, {}, 1, false, false, kMid, 15, kMid, PayRule::AnyBar},
        PayCase{"TwoWildsAndABar", {5, 5, 1}, {}, 1, false, false, kMid, 90, kMid, PayRule::Bars},
        PayCase{"OneWildMarksOnlyTheWild", {0, 5, 6}, {}, 1, false, false, kDiag, 2, LineRows{4, 1, 4},
                PayRule::OneWild},
        PayCase{"OneWildOnTheLastReel", {6, 0, 5}, {}, 1, false, false, kDiag, 2, LineRows{4, 4, 2},
                PayRule::OneWild},
        PayCase{"TwoWildsApart", {5, 0, 5}, {}, 1, false, false, kMid, 10, kMid, PayRule::TwoWilds},
        PayCase{"NothingOnZeros", {0, 0, 0}, {}, 1, false, false, kMid, 0, kNone, PayRule::None},
        PayCase{"TwoSevensAndABarPayNothing", {4, 4, 1}, {}, 1, false, false, kMid, 0, kNone, PayRule::None},
        PayCase{"ThreeWildsWithReelTwoBlank", {5, 5, 5}, {0, 0, kBlank}, 1, false, false, kMid, 10,
                LineRows{1, 1, kNoIcon}, PayRule::TwoWilds},
        PayCase{"ThreeSevensWithReelOneBlank", {4, 4, 4}, {0, kBlank, 0}, 1, false, false, kMid, 0, kNone,
                PayRule::None},
        PayCase{"BothBoostsMultiply", {1, 1, 1}, {}, 2, true, true, kMid, 120, kMid, PayRule::Bars}),
    [](const ::testing::TestParamInfo<PayCase>& info) { return info.param.name; });

TEST(PayRules, CountersFollowTheMachinesConvention) {
  // `symbol` is one more than the index looked for.
  const LineValues v{4, 5, 4.5f};
  EXPECT_EQ(numOfSymbols(v, 5), 2);        // a seven and the wild; the blank seven is no seven
  // The strict count leaves out the wild that numOfSymbols lets stand in, so only the plain seven
  // is left.
  EXPECT_EQ(strictNumOfSymbols(v, 5), 1);
  // Looking for 6 means index 5, the wild itself.
  EXPECT_EQ(strictNumOfSymbols(v, 6), 1);
  // The wild counts as a bar here; in the next line the seven and the blank 2.5 do not, which
  // leaves 1.
  EXPECT_EQ(anyBar(LineValues{1, 3, 5}), 3);
  EXPECT_EQ(anyBar(LineValues{1, 4, 2.5f}), 1);
  // With two wilds the later reel is reported. Without a wild the answer is 0, so 0 alone does not
  // prove that reel 0 holds one.
  EXPECT_EQ(position(LineValues{5, 0, 5}), 2);
  EXPECT_EQ(position(LineValues{0, 5, 0}), 1);
  EXPECT_EQ(position(LineValues{0, 0, 0}), 0);
  // Only the first two reels decide, and both must show the symbol exactly: 6.5 on reel 1 ends it
  // even with a third bonus symbol behind it.
  EXPECT_TRUE(checkLongSpin(LineValues{6, 6, 0}, 7));
  EXPECT_FALSE(checkLongSpin(LineValues{6, 6.5f, 6}, 7));
}

// A face where the middle row shows the bonus symbol on every reel and the
// top row shows a bar line.
struct Spin {
  // Stored reel by reel, so a cell's index is reel x 3 + row: the middle of reel 2 is 7.
  std::vector<int> face = {1, kBonus, 0,   // reel 0: top, middle, bottom
                           1, kBonus, 0,   // reel 1
                           1, kBonus, 4};  // reel 2
  std::vector<float> blank = {0, 0, 0};
  std::vector<LineRows> lines = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  // Plays the first `lineCount` entries of `lines`; with 1 only the top row counts, with 2 the
  // middle row joins it. Change `face` or `blank` before the call to set up another spin.
  PaylinesOutcome Run(int lineCount, float bet = 1) {
    PaylinesInput in;
    in.faceIcons = face;
    in.blankReel = blank;
    in.lines = lines;
    in.lineCount = lineCount;
    in.bonusIconID = kBonus;
    in.betAmount = bet;
    return EvaluatePaylines(in);
  }
};

TEST(Paylines, ThreeBonusSymbolsOnALineInPlayStartTheBonus) {
  Spin s;
  const PaylinesOutcome o = s.Run(2);
  EXPECT_EQ(o.tempBonusState, 3);
  EXPECT_TRUE(o.lines[1].winner);
  EXPECT_TRUE(o.lines[1].bonus);
  // The bonus line counts as a winner but pays no coins itself, so it adds nothing to the total
  // below.
  EXPECT_EQ(o.lines[1].winningValue, 0);
  EXPECT_EQ(o.lines[1].winningIconIDs, (LineRows{1, 1, 1}));
  EXPECT_FLOAT_EQ(o.totalWin, 10);   // the top line's three bars
}

TEST(Paylines, ABonusLineOutOfPlayDoesNothing) {
  Spin s;
  const PaylinesOutcome o = s.Run(1);
  EXPECT_EQ(o.tempBonusState, 0);
  EXPECT_FALSE(o.longSpin);
  EXPECT_FALSE(o.lines[1].winner);
  EXPECT_FALSE(o.lines[1].bonus);
}

TEST(Paylines, BonusOnTheFirstTwoReelsIsALongSpinOnly) {
  Spin s;
  s.face[7] = 0;   // reel 2 middle
  const PaylinesOutcome o = s.Run(3);
  EXPECT_TRUE(o.longSpin);
  EXPECT_EQ(o.tempBonusState, 0);
  EXPECT_FALSE(o.lines[1].winner);
}

TEST(Paylines, ABlankStopBreaksTheBonus) {
  Spin s;
  // The offset applies to the whole reel, so the middle line reads 6, 6, 6.5: no third bonus
  // symbol, while the first two still make the long spin.
  s.blank[2] = kBlank;
  const PaylinesOutcome o = s.Run(3);
  EXPECT_EQ(o.tempBonusState, 0);
  EXPECT_TRUE(o.longSpin);
}

TEST(Paylines, LineWinsAddUpAtTheBet) {
  Spin s;
  s.face = {1, 2, 0, 1, 2, 0, 1, 2, 0};  // top: three bars (10), middle: three double bars (20)
  // At 2 coins the lines pay 10 x 2 and 20 x 2, and the bottom row of zeros pays nothing, which
  // makes 60.
  const PaylinesOutcome o = s.Run(3, 2);
  EXPECT_FLOAT_EQ(o.lines[0].winningValue, 20);
  EXPECT_FLOAT_EQ(o.lines[1].winningValue, 40);
  EXPECT_FLOAT_EQ(o.lines[2].winningValue, 0);
  EXPECT_FLOAT_EQ(o.totalWin, 60);
}

TEST(Paylines, ALinesValuesComeOffTheFaceWithTheBlankOffsets) {
  const std::vector<int> face{4, 0, 0, 0, 5, 0, 0, 0, 4};
  const std::vector<float> blank{0, 0, 0.5f};
  // A five-reel lineNumbers array: only the first three entries are read.
  const std::vector<int> diagonal{0, 4, 8, 9, 12};
  // Cells 0, 4 and 8 hold 4, 5 and 4, one on each reel; reel 2 adds its 0.5, so the last value is
  // 4.5 and no longer counts as a seven.
  const LineValues v = ValuesOnFace(face, blank, diagonal);
  EXPECT_EQ(v, (LineValues{4, 5, 4.5f}));
  EXPECT_EQ(numOfSymbols(v, 5), 2);
}

TEST(Paylines, LineNumbersAreRowPlusThreePerReel) {
  // Reel 1 gives 1 + 3 = 4 and reel 2 gives 2 + 6 = 8, the same cell order as the face.
  EXPECT_EQ(LineNumbers({0, 1, 2}), (std::array<int, 3>{0, 4, 8}));
  EXPECT_EQ(LineNumbers({2, 2, 2}), (std::array<int, 3>{2, 5, 8}));
}

}  // namespace
}  // namespace zen::slots
