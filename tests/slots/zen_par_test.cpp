// zen-par as a designer runs it: reports, JSON keys, and refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/slots/machine_config.h"
#include "game/slots/par_exact.h"
#include "tests/engine/test_support.h"
#include "tests/support/process.h"

namespace zen {
namespace {

// Drives the command line program from outside and judges it by exit code, standard output and
// standard error. RunZenPar starts one process per call and returns all three in a Result. Figures
// are checked against the library's own exact report or against a second run, so a change to the
// shipped machine needs no new numbers here. The tests of odd or bad machines take the shipped
// file from ShippedText, change one field and pass the altered copy by path.
struct Result {
  int exit = -1;
  std::string out, err;
};

// The redirection is added after args, so error text never mixes with the report or JSON in out.
// The error file is read while dir still exists, since locals are destroyed only after the return
// value is built.
Result RunZenPar(const std::string& args) {
  test::TempDir dir;
  const std::string errFile = (dir.path() / "err.txt").string();
  test::CommandResult run = test::RunCommand(test::BuiltProgram("zen-par") + " " + args + " 2>" + errFile, false);
  return {run.exitCode, run.output, test::ReadFile(errFile)};
}

// If the file can't be opened this returns an empty string, which json::parse rejects with an
// exception, so the calling test fails at once.
std::string ShippedText() {
  std::ifstream in(DefaultMachineConfigPath());
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ZenPar, TheExactReportOfTheShippedMachine) {
  const Result r = RunZenPar("");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("(exact)"), std::string::npos);
  EXPECT_NE(r.out.find("return to player"), std::string::npos);
  EXPECT_NE(r.out.find("three wilds"), std::string::npos);
  EXPECT_NE(r.out.find("double payout x2"), std::string::npos);
  // The line return, then the features' shares and the machine's total.
  EXPECT_NE(r.out.find("total return of the machine"), std::string::npos);
  EXPECT_NE(r.out.find("mini-games"), std::string::npos);
  // A good run has to leave the error stream empty as well as exit with 0.
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(ZenPar, JsonCarriesTheFiguresOfTheSelectedCase) {
  const Result r = RunZenPar("--json --lines 5 --bet-level 2");
  ASSERT_EQ(r.exit, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  for (const char* key : {"rtp", "hitFrequency", "bonusProbability", "stdDev"}) EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["case"]["lines"], 5);
  // 15 over 5 lines is 3 coins a line, which is what bet level 2 stands for in the shipped
  // machine.
  EXPECT_EQ(j["case"]["totalBet"], 15);

  // The same case is computed in-process from the same file, so the JSON is compared with the
  // model itself and not with stored numbers.
  const MachineConfigResult loaded = LoadMachineConfig(DefaultMachineConfigPath());
  ASSERT_TRUE(loaded.ok());
  slots::PlayCase c;
  c.lines = 5;
  c.betLevel = 2;
  const slots::ExactReport exact = slots::BuildExactReport(slots::MachineModel::From(*loaded.config), c);
  EXPECT_DOUBLE_EQ(j["rtp"].get<double>(), exact.top.rtp);
  EXPECT_DOUBLE_EQ(j["bonusProbability"].get<double>(), exact.top.bonusProbability);
}

TEST(ZenPar, ASimulationReportsItsIntervalAndSpeed) {
  const Result r = RunZenPar("--simulate 300000 --threads 2 --seed 4 --json");
  ASSERT_EQ(r.exit, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  for (const char* key : {"rtp", "hitFrequency", "bonusProbability", "stdDev", "spins", "spinsPerSecond", "ciLow",
                          "ciHigh"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_EQ(j["spins"], 300000);
  // The bounds are compared with the simulated return, not the exact one, so chance can't fail
  // this check.
  EXPECT_LE(j["ciLow"].get<double>(), j["rtp"].get<double>());
  EXPECT_GE(j["ciHigh"].get<double>(), j["rtp"].get<double>());
  EXPECT_TRUE(j["exactModel"].get<bool>());
  EXPECT_TRUE(j["exact"].contains("rtp"));
  // Same seed and spins on another thread count: the same figures.
  const nlohmann::json again = nlohmann::json::parse(RunZenPar("--simulate 300000 --threads 3 --seed 4 --json").out);
  // Plain equality, with no tolerance: the thread count must not alter even the last digit of the
  // result.
  EXPECT_EQ(again["rtp"], j["rtp"]);
  EXPECT_EQ(again["hitFrequency"], j["hitFrequency"]);
}

TEST(ZenPar, ShortStripsFallBackToSimulationAndSaySo) {
  test::TempDir dir;
  nlohmann::json doc = nlohmann::json::parse(ShippedText());
  // Only the strip length changes; it is enough to rule out the exact model while the machine
  // still loads and can be simulated.
  doc["iconsPerReel"] = 5;
  const auto file = dir.path() / "short.json";
  std::ofstream(file) << doc.dump();

  const Result r = RunZenPar(file.string() + " --simulate 200000");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("The exact model does not apply: reel 0 has 5 positions"), std::string::npos) << r.out;
  const Result j = RunZenPar(file.string() + " --simulate 200000 --json");
  ASSERT_EQ(j.exit, 0) << j.err;
  const nlohmann::json report = nlohmann::json::parse(j.out);
  EXPECT_FALSE(report["exactModel"].get<bool>());
  // The key is present with a null value, so a reader of the JSON can tell that there is no exact
  // report from the value alone.
  EXPECT_TRUE(report["exact"].is_null());
  EXPECT_GT(report["rtp"].get<double>(), 0);
}

TEST(ZenPar, ABadMachineFileNamesFileFieldAndReason) {
  test::TempDir dir;
  nlohmann::json doc = nlohmann::json::parse(ShippedText());
  // The index in the expected message counts from zero, so it matches this expression.
  doc["symbols"][2]["frequency"] = "Often";
  const auto file = dir.path() / "bad.json";
  std::ofstream(file) << doc.dump();
  const Result r = RunZenPar(file.string());
  EXPECT_EQ(r.exit, 2);
  EXPECT_NE(r.err.find("bad.json: symbols[2].frequency: \"Often\" is not one of MostCommon, Common, LessCommon, "
                       "Rare"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(r.out.empty());

  // The closing brace comes where an array element or a bracket is due. It is the 16th character
  // of the line, hence the column in the message.
  std::ofstream(dir.path() / "broken.json") << "{ \"symbols\": [ }";
  const Result broken = RunZenPar((dir.path() / "broken.json").string() + " --json");
  EXPECT_EQ(broken.exit, 2);
  EXPECT_NE(broken.err.find("broken.json: line 1, column 16: malformed JSON"), std::string::npos) << broken.err;
}

TEST(ZenPar, ABadCommandLineIsRefused) {
  // Values out of range, a word in place of a number and an unknown option all end with the same
  // exit code 2 as a bad file.
  EXPECT_EQ(RunZenPar("--lines 0").exit, 2);
  EXPECT_EQ(RunZenPar("--lines 10").exit, 2);
  EXPECT_EQ(RunZenPar("--bet-level 3").exit, 2);
  EXPECT_EQ(RunZenPar("--simulate lots").exit, 2);
  EXPECT_EQ(RunZenPar("--frobnicate").exit, 2);
  // Help that was asked for is a success, so it goes to standard output with exit code 0.
  const Result help = RunZenPar("--help");
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("--simulate N"), std::string::npos);
}

}  // namespace
}  // namespace zen
