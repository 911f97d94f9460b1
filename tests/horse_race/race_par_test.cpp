// The race's pay per visit as the slot math tool reports it, against the
// race rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/minigames/horse_race/race_sim.h"
#include "tests/support/process.h"

namespace zen::horse_race {
namespace {

TEST(HorseRacePar, EveryRaceGivesOutAllSixPlacesSoARandomPickPaysTwentySixths) {
  const RaceStats s = SimulateRaces(2000, 7);
  EXPECT_NEAR(s.meanPay_anyHorse, kBonusStake * 20.0 / 6.0, 1e-6);
  for (int h = 0; h < kHorses; ++h) {
    int64_t total = 0;
    for (int64_t n : s.placeCounts[h]) total += n;
    EXPECT_EQ(total, s.races) << h;
  }
  for (int p = 0; p < kHorses; ++p) {
    int64_t total = 0;
    for (int h = 0; h < kHorses; ++h) total += s.placeCounts[h][p];
    EXPECT_EQ(total, s.races) << p;
  }
  // Symmetric horses: no lane is far from a sixth of the wins.
  for (int h = 0; h < kHorses; ++h) EXPECT_NEAR(s.placeCounts[h][0] / 2000.0, 1.0 / 6, 0.04) << h;
  EXPECT_GT(s.meanSeconds, 5);
}

TEST(HorseRacePar, ZenParListsThePayPerVisitAndItsShareOfTheReturn) {
  const test::CommandResult run = test::RunCommand(test::BuiltProgram("zen-par") + " --json", false);
  ASSERT_EQ(run.exitCode, 0);
  const nlohmann::json j = nlohmann::json::parse(run.output);
  ASSERT_TRUE(j.contains("horseRace"));
  const nlohmann::json& race = j["horseRace"];
  EXPECT_NEAR(race["payPerVisit"].get<double>(), 1000.0 * 20 / 6, 1e-6);
  EXPECT_EQ(race["horses"].size(), 6u);
  // A fifth of the bonus games are races.
  const double perSpin = j["bonusProbability"].get<double>() / 5 * race["payPerVisit"].get<double>();
  EXPECT_NEAR(race["coinsPerSpin"].get<double>(), perSpin, 1e-9);
  EXPECT_NEAR(race["rtpShare"].get<double>(), perSpin / j["case"]["totalBet"].get<double>(), 1e-9);

  const test::CommandResult text = test::RunCommand(test::BuiltProgram("zen-par"), false);
  EXPECT_NE(text.output.find("Horse race (one game of the bonus rotation"), std::string::npos);
}

}  // namespace
}  // namespace zen::horse_race
