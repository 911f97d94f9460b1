// The exact slot math against a plain enumeration of whole faces, and the
// simulators against the exact figures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "game/slots/machine_config.h"
#include "game/slots/par_exact.h"
#include "game/slots/par_sim.h"
#include "game/slots/reel_draw.h"

namespace zen::slots {
namespace {

// Two generators with one seed step together, so draw i of Value is compared with the grid point
// picked by draw i of Next. Shifting out the low 40 bits leaves the grid index. The comparison is
// exact, because every count below treats the grid as the full set of floats a draw can give.
TEST(ReelDraw, TheGridMatchesTheGeneratorsFloats) {
  Rng a(99), b(99);
  for (int i = 0; i < 100000; ++i) {
    const float v = a.Value();
    ASSERT_EQ(GridValue(static_cast<uint32_t>(b.Next() >> 40)), v);
  }
}

// The counts the exact figures use, against a plain scan of the grid near
// where the answer changes.
TEST(ReelDraw, GridCountsMatchAScan) {
  uint32_t notBelowOne = 0;
  // Scanning only the last 4096 points is enough as long as the values that round up to 1.0 sit at
  // the very top of the grid. A wider rounding zone would need a longer scan.
  for (uint32_t k = kGridSize - 4096; k < kGridSize; ++k) notBelowOne += GridValue(k) >= 1.0f;
  // The top draws round to 1.0, which is not below 1: the commonest class misses now and then.
  EXPECT_GE(notBelowOne, 1u);
  // A draw is accepted when it is below the threshold, so the accepted count is the whole grid
  // less the points found above.
  EXPECT_EQ(GridCountBelow(AcceptThreshold(Frequency::MostCommon)), kGridSize - notBelowOne);

  // The blank draw is stretched over 0 to kBlankDrawHigh and its offset leaves zero near 5, about
  // 5.0 / 9.99 = 0.5005 of the way up the grid. Starting 4096 points early lets the loop walk up
  // to the exact point of change.
  const auto start = static_cast<uint32_t>(5.0 / 9.99 * kGridSize) - 4096;
  uint32_t firstBlank = start;
  while (BlankOffsetForDraw(0.0f + (kBlankDrawHigh - 0.0f) * GridValue(firstBlank)) == 0.0f) ++firstBlank;
  // The change has to lie within about 4096 points of the estimate on either side.
  ASSERT_LT(firstBlank, start + 8192);
  EXPECT_EQ(BlankGridCount(), kGridSize - firstBlank);
  EXPECT_NEAR(BlankChance(), 4.99 / 9.99, 1e-6);
  EXPECT_NEAR(AcceptChance(Frequency::Common), 0.5, 1e-7);
  EXPECT_NEAR(AcceptChance(Frequency::Rare), 0.25, 1e-7);
}

// A chance is proportional to the symbol's accept chance, divided by the sum over the entries that
// can be drawn. The last entry takes no part in that sum.
TEST(SlotOdds, SymbolChancesFollowTheAcceptChancesAndSkipTheLastEntry) {
  const std::vector<Frequency> table{Frequency::MostCommon, Frequency::Rare, Frequency::Common,
                                     Frequency::MostCommon};
  const std::vector<double> p = SymbolProbabilities(table);
  EXPECT_EQ(p[3], 0.0);
  EXPECT_NEAR(p[0] + p[1] + p[2], 1.0, 1e-15);
  EXPECT_NEAR(p[0] / p[1], AcceptChance(Frequency::MostCommon) / AcceptChance(Frequency::Rare), 1e-12);
  // The accept chances are about 1, 0.25 and 0.5, which add up to 1.75, so the third symbol gets
  // 0.5 / 1.75 = 2/7, the same as 6/21.
  EXPECT_NEAR(p[2], 6.0 / 21, 1e-6);
  // A one-entry table draws its only entry.
  EXPECT_EQ(SymbolProbabilities(std::vector<Frequency>{Frequency::Rare}), std::vector<double>{1.0});
}

// A small machine whose lines use all rows of reel 0, the top and middle
// rows of reel 1 and the top row of reel 2, so whole faces can be listed one
// by one and run through the pay rules.
MachineModel SmallMachine() {
  MachineModel m;
  // 0 bonus, 1-3 bars, 4 seven, 5 wild, 6 never drawn.
  m.frequencies = {Frequency::Common,     Frequency::MostCommon, Frequency::Common, Frequency::LessCommon,
                   Frequency::Rare,       Frequency::Common,     Frequency::Rare};
  m.bonusIconID = 0;
  // Each triple gives the row read on reels 0, 1 and 2, with 0 as the top. The order matters,
  // since playing k lines means playing the first k. A line that read another row would break
  // EnumerateFaces, which varies just the rows used here.
  m.lines = {{1, 1, 0}, {0, 0, 0}, {2, 1, 0}, {1, 0, 0}, {2, 0, 0}};
  return m;
}

struct Enumerated {
  std::vector<std::vector<double>> pay;   // [lines - 1][coins]
  std::vector<double> bonus, longSpin;    // [lines - 1]
};

// Builds each reel's possible states with their probabilities, then runs every combination through
// EvaluatePaylines. Reels are independent, so a face's probability is the product of its three
// reel states. With six drawable symbols that makes 432 * 72 * 12 = 373,248 faces.
Enumerated EnumerateFaces(const MachineModel& m, float bet) {
  const std::vector<double> p = SymbolProbabilities(m.frequencies);
  const double beta = BlankChance();
  // This is both the number of drawable symbols and the index of the never-drawn last one, which
  // is why it also serves as the filler for unread rows.
  const int drawable = static_cast<int>(m.frequencies.size()) - 1;
  struct Reel {
    int top, middle, bottom;
    float blank;
    double prob;
  };
  // Rows no line reads are left at the never-drawn symbol.
  std::vector<Reel> first, second, third;
  for (int t = 0; t < drawable; ++t) {
    // Each symbol choice is entered twice, once with offset 0 and once with the blank offset 0.5,
    // weighted 1 - beta and beta. The probabilities in each reel's list therefore add up to 1.
    third.push_back({t, drawable, drawable, 0.0f, p[t] * (1 - beta)});
    third.push_back({t, drawable, drawable, 0.5f, p[t] * beta});
    for (int mid = 0; mid < drawable; ++mid) {
      second.push_back({t, mid, drawable, 0.0f, p[t] * p[mid] * (1 - beta)});
      second.push_back({t, mid, drawable, 0.5f, p[t] * p[mid] * beta});
      for (int bot = 0; bot < drawable; ++bot) {
        first.push_back({t, mid, bot, 0.0f, p[t] * p[mid] * p[bot] * (1 - beta)});
        first.push_back({t, mid, bot, 0.5f, p[t] * p[mid] * p[bot] * beta});
      }
    }
  }
  const int n = static_cast<int>(m.lines.size());
  Enumerated e;
  // The pay total is used directly as an index, so this leaves room for an average of 4000 coins a
  // line: 20,001 entries for five lines.
  e.pay.assign(n, std::vector<double>(static_cast<size_t>(n * 4000 + 1), 0.0));
  e.bonus.assign(n, 0.0);
  e.longSpin.assign(n, 0.0);
  std::vector<int> face(9, 0);
  std::array<float, 3> blank{};
  PaylinesInput in;
  in.lines = m.lines;
  in.lineCount = n;
  in.bonusIconID = m.bonusIconID;
  in.betAmount = bet;
  for (const Reel& a : first) {
    for (const Reel& b : second) {
      for (const Reel& c : third) {
        const Reel* r[3] = {&a, &b, &c};
        // The face is stored reel by reel, three entries each from top to bottom, so the middle of
        // reel 2 is entry 7.
        for (int j = 0; j < 3; ++j) {
          face[3 * j] = r[j]->top;
          face[3 * j + 1] = r[j]->middle;
          face[3 * j + 2] = r[j]->bottom;
          blank[j] = r[j]->blank;
        }
        in.faceIcons = face;
        in.blankReel = blank;
        // All lines are evaluated at once, and the loop below reads off the result for each
        // shorter choice of lines. That works because a line's result does not depend on how many
        // others are played.
        const PaylinesOutcome o = EvaluatePaylines(in);
        const double prob = a.prob * b.prob * c.prob;
        int total = 0;
        bool bonus = false, longSpin = false;
        for (int l = 0; l < n; ++l) {
          total += static_cast<int>(o.lines[l].winningValue);
          bonus = bonus || o.lines[l].bonus;
          longSpin = longSpin || o.lines[l].longSpin;
          e.pay[l][total] += prob;
          if (bonus) e.bonus[l] += prob;
          if (longSpin) e.longSpin[l] += prob;
        }
      }
    }
  }
  return e;
}

TEST(SlotOdds, SpinDistributionsMatchAnEnumerationOfWholeFaces) {
  const MachineModel m = SmallMachine();
  // The jackpot bet is included because it pays three wilds by a different rule from the plain
  // multiple of the bet.
  for (float bet : {1.0f, kJackpotBet}) {
    const Enumerated e = EnumerateFaces(m, bet);
    const std::vector<SpinOdds> odds = ComputeSpinOdds(m, bet);
    ASSERT_EQ(odds.size(), m.lines.size());
    for (size_t k = 0; k < odds.size(); ++k) {
      for (size_t v = 0; v < e.pay[k].size(); ++v) {
        // The computed distribution may stop at its highest possible pay, while the enumerated one
        // has fixed room, so a missing entry counts as zero.
        const double got = v < odds[k].payProbability.size() ? odds[k].payProbability[v] : 0.0;
        ASSERT_NEAR(got, e.pay[k][v], 1e-11) << "bet " << bet << ", " << k + 1 << " lines, pay " << v;
      }
      EXPECT_NEAR(odds[k].bonusProbability, e.bonus[k], 1e-11);
      EXPECT_NEAR(odds[k].longSpinProbability, e.longSpin[k], 1e-11);
    }
  }
}

TEST(SlotOdds, OneLinesRuleTableAddsUpToItsDistribution) {
  const MachineModel m = SmallMachine();
  const LineOdds line = ComputeLineOdds(m);
  const SpinOdds one = ComputeSpinOdds(m, 1.0f)[0];
  double rtp = 0, hit = 0;
  // Pay 0 is a miss and is left out of the hits. The stake is one coin on one line, so the sum of
  // pay times probability is already the return per coin.
  for (size_t v = 1; v < one.payProbability.size(); ++v) {
    rtp += static_cast<double>(v) * one.payProbability[v];
    hit += one.payProbability[v];
  }
  EXPECT_NEAR(line.rtp, rtp, 1e-11);
  EXPECT_NEAR(line.hitProbability, hit, 1e-12);
  EXPECT_NEAR(line.bonusProbability, one.bonusProbability, 1e-15);
  double shares = 0, probability = 0;
  // Both sums hold only if a paying line is credited to exactly one rule. A line counted under two
  // rules would push the probabilities above the hit chance.
  for (const RuleOdds& r : line.rules) {
    shares += r.share;
    probability += r.probability;
  }
  EXPECT_NEAR(shares, 1.0, 1e-12);
  EXPECT_NEAR(probability, line.hitProbability, 1e-12);
}

TEST(SlotOdds, TheReportsTablesAgreeWithTheLineOdds) {
  const MachineConfigResult loaded = LoadMachineConfig(DefaultMachineConfigPath());
  ASSERT_TRUE(loaded.ok());
  const MachineModel m = MachineModel::From(*loaded.config);
  PlayCase c;
  // With all lines in play, the report's boosted and top figures can be compared with the last row
  // of its table.
  c.lines = static_cast<int>(m.lines.size());
  const ExactReport r = BuildExactReport(m, c);
  // Every line has the same odds, so the return does not depend on the line
  // count; at 3 coins the jackpot adds 1000 per three wilds.
  for (const auto& row : r.table) {
    EXPECT_NEAR(row[0].rtp, r.line.rtp, 1e-12);
    EXPECT_NEAR(row[1].rtp, r.line.rtp, 1e-12);
    // The jackpot's extra 1000 coins are spread over the 3 coins staked on the line, hence the
    // division by 3.
    EXPECT_NEAR(row[2].rtp, r.line.rtp + r.line.threeWildsProbability * 1000 / 3, 1e-12);
  }
  EXPECT_NEAR(r.doubleByLevel[2].rtp, 2 * r.table.back()[2].rtp, 1e-12);
  EXPECT_NEAR(r.tripleByLevel[0].rtp, 3 * r.table.back()[0].rtp, 1e-12);
  // Multiplying every pay by 3 multiplies the standard deviation by 3 as well, not by 9 as it
  // would the variance.
  EXPECT_NEAR(r.tripleByLevel[0].stdDev, 3 * r.table.back()[0].stdDev, 1e-9);
  EXPECT_NEAR(r.moreBonusRtp, ComputeLineOdds(m.WithMoreBonus()).rtp, 1e-12);
  EXPECT_GT(r.moreBonusBonusProbability, r.top.bonusProbability);
  // More lines in play: more spins hit, fewer swings per coin.
  EXPECT_GT(r.table.back()[0].hitFrequency, r.table.front()[0].hitFrequency);
  EXPECT_LT(r.table.back()[0].stdDev, r.table.front()[0].stdDev);
}

TEST(SlotOdds, ShortStripsCarryARowAndAreNotSolvedExactly) {
  MachineModel m = SmallMachine();
  m.iconsPerReel = 5;
  std::string why;
  // Five positions is the largest strip refused here and six the smallest accepted. The reason
  // text is optional, as the second call shows.
  EXPECT_FALSE(ExactModelApplies(m, &why));
  EXPECT_NE(why.find("reel 0 has 5 positions"), std::string::npos) << why;
  m.iconsPerReel = 6;
  EXPECT_TRUE(ExactModelApplies(m));
}

// ---- simulation -------------------------------------------------------------

MachineModel Shipped() {
  const MachineConfigResult loaded = LoadMachineConfig(DefaultMachineConfigPath());
  // ASSERT_TRUE needs a function that returns void, so a helper that returns a model has to use
  // EXPECT_TRUE.
  EXPECT_TRUE(loaded.ok());
  return MachineModel::From(*loaded.config);
}

PlayCase AllLines(const MachineModel& m, int level = 0) {
  PlayCase c;
  c.lines = static_cast<int>(m.lines.size());
  c.betLevel = level;
  return c;
}

// Within four standard errors: a fixed seed, so this never flickers.
void ExpectClose(const Interval& sim, double exact, const char* what) {
  // The interval reaches kZ95 standard errors to each side, so its width is divided by twice that.
  // With kZ95 near 1.96, an interval from 0.90 to 0.98 gives an error of about 0.020 and a
  // tolerance of about 0.082.
  const double se = (sim.high - sim.low) / (2 * kZ95);
  EXPECT_NEAR(sim.value, exact, 4 * se) << what;
}

TEST(SlotSimulation, TheThreadCountDoesNotChangeTheResult) {
  const MachineModel m = Shipped();
  const FastSpinSource fast(m, AllLines(m));
  const SimRun one = Simulate(fast, 300000, 1, 42);
  const SimRun four = Simulate(fast, 300000, 4, 42);
  EXPECT_EQ(one.threads, 1);
  EXPECT_EQ(four.threads, 4);
  // Equal tallies mean that the random numbers a spin gets depend on the seed and the spin's place
  // in the run, not on the thread that plays it.
  EXPECT_EQ(one.tally, four.tally);
  // Another seed must change the tally, or the equality above would also pass for a simulator that
  // ignored its seed.
  EXPECT_NE(one.tally, Simulate(fast, 300000, 4, 43).tally);

  const StripSpinSource strips(m, AllLines(m));
  EXPECT_EQ(Simulate(strips, 20000, 1, 7).tally, Simulate(strips, 20000, 3, 7).tally);
}

TEST(SlotSimulation, TheFastSamplerAgreesWithTheExactFigures) {
  const MachineModel m = Shipped();
  for (int level : {0, 2}) {
    const PlayCase c = AllLines(m, level);
    const FastSpinSource fast(m, c);
    EXPECT_LT(fast.MaxStateError(), 1e-12);
    const ExactReport exact = BuildExactReport(m, c);
    // SamplerRtp comes from the sampler's own tables rather than from played spins, so it can be
    // held to a far tighter tolerance than the simulated return.
    EXPECT_NEAR(fast.SamplerRtp(), exact.top.rtp, 1e-10);
    const SimFigures f = Summarise(Simulate(fast, 1000000, 4, 5), c);
    ExpectClose(f.rtp, exact.top.rtp, "rtp");
    ExpectClose(f.hitFrequency, exact.top.hitFrequency, "hit frequency");
    ExpectClose(f.bonusProbability, exact.top.bonusProbability, "bonus");
    // No interval is used for the standard deviation, so it gets a flat margin of 5 percent.
    EXPECT_NEAR(f.stdDev, exact.top.stdDev, 0.05 * exact.top.stdDev);
  }
}

TEST(SlotSimulation, TheReelBuildersOwnDrawAgreesWithTheExactFigures) {
  const MachineModel m = Shipped();
  PlayCase c = AllLines(m);
  c.doublePayout = true;
  const ExactReport exact = BuildExactReport(m, c);
  const SimFigures f = Summarise(Simulate(StripSpinSource(m, c), 150000, 4, 9), c);
  ExpectClose(f.rtp, exact.top.rtp, "rtp");
  ExpectClose(f.hitFrequency, exact.top.hitFrequency, "hit frequency");
  ExpectClose(f.bonusProbability, exact.top.bonusProbability, "bonus");
  // The share of spins over the stake is a yes-or-no count, so its standard error is sqrt(p(1 - p)
  // / n). The 150000 must match the spin count passed to Simulate. For p = 0.1 the error is about
  // 0.0008.
  const double overSe = std::sqrt(exact.top.overStake * (1 - exact.top.overStake) / 150000);
  EXPECT_NEAR(f.overStake, exact.top.overStake, 4 * overSe);
}

TEST(SlotSimulation, ACarriedRowIsFollowedFromSpinToSpin) {
  MachineModel m = Shipped();
  m.iconsPerReel = 5;
  const PlayCase c = AllLines(m);
  const FastSpinSource fast(m, c);
  const StripSpinSource strips(m, c);
  ASSERT_TRUE(fast.Dependent());
  ASSERT_TRUE(strips.Dependent());
  const SimRun fastRun = Simulate(fast, 1000000, 4, 3);
  const SimRun stripRun = Simulate(strips, 150000, 4, 3);
  // The lag counts are gathered for dependent machines, and the check at the end divides by this
  // one.
  EXPECT_GT(fastRun.tally.lagPairs, 0u);
  // The carried symbol was itself a fresh draw, so one spin on its own has the
  // independent machine's odds; only neighbouring spins are related.
  MachineModel fresh = m;
  // Ten positions are enough for the exact model to apply, which the five-position machine is
  // refused.
  fresh.iconsPerReel = 10;
  const ExactReport exact = BuildExactReport(fresh, c);
  for (const SimRun* run : {&fastRun, &stripRun}) {
    const SimFigures f = Summarise(*run, c);
    ExpectClose(f.rtp, exact.top.rtp, run->source.c_str());
    ExpectClose(f.hitFrequency, exact.top.hitFrequency, run->source.c_str());
    ExpectClose(f.bonusProbability, exact.top.bonusProbability, run->source.c_str());
  }
  // Neighbouring spins share a symbol: their hits go together more often than chance.
  const double p = static_cast<double>(fastRun.tally.hits) / fastRun.tally.spins;
  const double both = static_cast<double>(fastRun.tally.lagHits) / fastRun.tally.lagPairs;
  // Independent spins would both hit with chance p * p, for example 0.09 when p is 0.3. The
  // carried row has to lift the measured share above that.
  EXPECT_GT(both, p * p);
}

}  // namespace
}  // namespace zen::slots
