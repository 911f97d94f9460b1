// Spins played through the game's own machine agree with the slot math:
// draw for draw with the reel-strip procedure, and with the exact figures
// within the simulation's intervals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "game/slots/machine_config.h"
#include "game/slots/par_engine.h"
#include "game/slots/par_exact.h"
#include "game/slots/par_sim.h"
#include "tests/support/process.h"

namespace zen::slots {
namespace {

MachineConfig Shipped() {
  MachineConfigResult r = LoadMachineConfig(DefaultMachineConfigPath());
  EXPECT_TRUE(r.ok());
  return *r.config;
}

TEST(EngineSpinSource, PlaysTheSameSpinsAsTheReelStripProcedure) {
  const MachineConfig config = Shipped();
  const MachineModel model = MachineModel::From(config);
  struct Case {
    PlayCase play;
    uint64_t seed;
    uint64_t spins;
  };
  // The first case runs into a second block, which starts from a freshly
  // loaded scene again.
  for (const Case& c : {Case{{9, 0}, 5, kSimBlockSpins + 300}, Case{{3, 2, true}, 77, 3000},
                        Case{{5, 1, false, true, true}, 9, 3000}}) {
    EngineSpinSource engine(config, c.play);
    StripSpinSource strips(model, c.play);
    const SimRun a = Simulate(engine, c.spins, 1, c.seed);
    const SimRun b = Simulate(strips, c.spins, 1, c.seed);
    EXPECT_EQ(a.tally, b.tally) << c.play.lines << " lines, level " << c.play.betLevel;
    EXPECT_EQ(a.tally.spins, c.spins);
    EXPECT_GT(a.tally.hits, 0u);
  }
}

TEST(EngineSpinSource, ZenParAgreesWithTheExactFigures) {
  const test::CommandResult run =
      test::RunCommand(test::BuiltProgram("zen-par") + " --engine-simulate 40000 --json --seed 5 2>/dev/null", false);
  const std::string& out = run.output;
  ASSERT_EQ(run.exitCode, 0) << out;
  const nlohmann::json j = nlohmann::json::parse(out);
  EXPECT_EQ(j["source"], "engine");
  EXPECT_EQ(j["spins"], 40000);
  for (const char* key : {"spinsPerSecond", "ciLow", "ciHigh", "rtp", "hitFrequency", "bonusProbability", "stdDev"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  // The exact figures of the same machine fall inside the 95 % intervals.
  const MachineModel model = MachineModel::From(Shipped());
  const ExactReport exact = BuildExactReport(model, {9, 0});
  EXPECT_LE(j["ciLow"].get<double>(), exact.top.rtp);
  EXPECT_GE(j["ciHigh"].get<double>(), exact.top.rtp);
  for (const char* key : {"rtp", "hitFrequency", "bonusProbability"}) EXPECT_TRUE(j["agrees"][key].get<bool>()) << key;
}

}  // namespace
}  // namespace zen::slots
