// The slot math of the features: free spins, the pick bonus, the machine's
// total return and the win sizes, exact and confirmed by simulation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>

#include "game/slots/machine_config.h"
#include "game/slots/par_exact.h"
#include "game/slots/par_sim.h"
#include "tests/support/process.h"

namespace zen::slots {
namespace {

MachineModel ShippedModel() {
  const MachineConfigResult r = LoadMachineConfig(DefaultMachineConfigPath());
  EXPECT_TRUE(r.ok());
  return MachineModel::From(*r.config);
}

// Every payline of the model is in play, and `level` picks the bet per line as an index into
// kBetAmounts. Fields not set here keep PlayCase's defaults.
PlayCase Lines(const MachineModel& m, int level) {
  PlayCase c;
  c.lines = static_cast<int>(m.lines.size());
  c.betLevel = level;
  return c;
}

TEST(ParFeatures, TheExactFiguresAddUp) {
  const MachineModel m = ShippedModel();
  // Two bet levels, so that a figure which scales with the bet is checked against more than one
  // amount.
  for (int level : {0, 2}) {
    const ExactReport r = BuildExactReport(m, Lines(m, level));
    const FeatureFigures& f = r.features;
    EXPECT_NEAR(std::accumulate(f.scatterCount.begin(), f.scatterCount.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(std::accumulate(f.winSizes.begin(), f.winSizes.end(), 0.0), 1.0, 1e-12);
    // Class 0 holds the spins that win nothing, so it must be the complement of the hit frequency:
    // a hit frequency of 0.15 leaves 0.85 there.
    EXPECT_NEAR(f.winSizes[0], 1 - r.top.hitFrequency, 1e-12);
    double awards = 0, mean = 0;
    for (const FreeSpinAward& a : f.awards) {
      awards += a.probability;
      mean += a.probability * a.spins;
    }
    EXPECT_NEAR(f.freeSpinProbability, awards, 1e-15);
    // Free spins can award more free spins, so the expected number is the series mean + mean² +
    // ..., which sums to mean / (1 - mean) while mean is below 1. A mean of 0.2 awarded per spin
    // gives 0.25 per paid spin.
    EXPECT_NEAR(f.freeSpinsPerPaidSpin, mean / (1 - mean), 1e-15);
    // Picks x mean prize x bet per line.
    const double prizes = std::accumulate(m.winningAmounts.begin(), m.winningAmounts.end(), 0.0);
    // Each prize weighs the same in the mean. `prizes` is a double, so dividing by size() keeps
    // the fraction.
    EXPECT_NEAR(f.pickBonusPay, 3 * prizes / m.winningAmounts.size() * kBetAmounts[level], 1e-9);
    EXPECT_NEAR(f.pickBonusPerPaidSpin * 5, f.bonusGamesPerPaidSpin, 1e-15);
    EXPECT_NEAR(f.totalReturn, r.top.rtp + f.freeSpinsReturn + f.pickBonusReturn, 1e-12);
    EXPECT_GT(f.freeSpinsReturn, 0);
    EXPECT_GT(f.pickBonusReturn, 0);
  }
}

TEST(ParFeatures, TheReelBuildersOwnDrawAgreesOnFreeSpinsAndWinSizes) {
  const MachineModel m = ShippedModel();
  const PlayCase c = Lines(m, 0);
  const ExactReport r = BuildExactReport(m, c);
  const SimFigures f = Summarise(Simulate(StripSpinSource(m, c), 400000, 4, 9), c, m.freeSpins);
  // Stops here if the summary has no scatter figures, since the checks below read them.
  ASSERT_TRUE(f.scatters);
  EXPECT_TRUE(f.freeSpinProbability.Contains(r.features.freeSpinProbability))
      << f.freeSpinProbability.low << " .. " << f.freeSpinProbability.high << " vs "
      << r.features.freeSpinProbability;
  ASSERT_EQ(f.awardProbability.size(), r.features.awards.size());
  EXPECT_NEAR(f.awardProbability[0], r.features.awards[0].probability, 6e-4);
  // A simulated share over 400000 independent spins has a standard error of at most sqrt(0.25 /
  // 400000), about 0.0008, so 4e-3 leaves some five standard errors for each class.
  for (int k = 0; k < kWinSizes; ++k) EXPECT_NEAR(f.winSizes[k], r.features.winSizes[k], 4e-3) << k;
}

TEST(ParFeatures, ZenParPrintsTheTotalReturnAndTheWinSizes) {
  const test::CommandResult text = test::RunCommand(test::BuiltProgram("zen-par") + " 2>/dev/null", false);
  ASSERT_EQ(text.exitCode, 0);
  for (const char* line : {"total return of the machine", "free spins (their line wins)", "pick bonus",
                           "Win sizes", "above 100x", "Pay rules grouped by symbol", "award", "mini-games"}) {
    EXPECT_NE(text.output.find(line), std::string::npos) << line;
  }
  // Standard error is dropped so that only the JSON reaches the parser.
  const test::CommandResult json =
      test::RunCommand(test::BuiltProgram("zen-par") + " --json --bet-level 2 2>/dev/null", false);
  ASSERT_EQ(json.exitCode, 0);
  const nlohmann::json j = nlohmann::json::parse(json.output);
  const MachineModel m = ShippedModel();
  const ExactReport r = BuildExactReport(m, Lines(m, 2));
  // Compared almost to the last bit, so the JSON must carry full double precision, and zen-par
  // without a line option must play every line, as Lines() does.
  EXPECT_DOUBLE_EQ(j["totalRtp"].get<double>(), r.features.totalReturn);
  EXPECT_DOUBLE_EQ(j["features"]["pickBonus"]["pay"].get<double>(), r.features.pickBonusPay);
  EXPECT_EQ(j["features"]["freeSpins"]["awards"].size(), m.freeSpins.size());
  EXPECT_EQ(j["features"]["winSizes"].size(), static_cast<size_t>(kWinSizes));
  EXPECT_FALSE(j["features"]["rulesBySymbol"].empty());
}

TEST(ParFeatures, TheEngineSimulationCountsTheFreeSpinsItsMachineAwards) {
  const test::CommandResult run = test::RunCommand(
      test::BuiltProgram("zen-par") + " --engine-simulate 40000 --json --seed 5 2>/dev/null", false);
  ASSERT_EQ(run.exitCode, 0);
  const nlohmann::json j = nlohmann::json::parse(run.output);
  // Asserted first because `j` is const, and operator[] on a const json object must not be given a
  // missing key.
  ASSERT_TRUE(j.contains("freeSpinProbability"));
  EXPECT_TRUE(j["agrees"]["freeSpinProbability"].get<bool>());
  EXPECT_GT(j["freeSpinProbability"].get<double>(), 0);
}

}  // namespace
}  // namespace zen::slots
