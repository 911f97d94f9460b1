// zen-par's memory game lines: the pay per visit of the shipped board and of
// a board file given on the command line, and a bad board refused.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/test_support.h"
#include "tests/support/process.h"

namespace zen {
namespace {

// Runs the built program as a child process and checks its exit code, text report and JSON against
// figures that can be worked out by hand. RunZenPar does the running and hands back a Result with
// the two output streams apart. The tests share no state: a test that needs its own board writes
// it to a temporary directory before the run.
struct Result {
  int exit = -1;
  std::string out, err;
};

// The shell splits args at spaces, so one string can carry several options, and a path inside it
// must contain none.
Result RunZenPar(const std::string& args) {
  test::TempDir dir;
  const std::string errFile = (dir.path() / "err.txt").string();
  test::CommandResult run = test::RunCommand(test::BuiltProgram("zen-par") + " " + args + " 2>" + errFile, false);
  return {run.exitCode, run.output, test::ReadFile(errFile)};
}

// The average is (40 + 250 + 1000) / 3 = 430 coins, and 430 / 9 gives the 47.8 total bets.
TEST(ZenParMemory, ReportsThePayPerVisitAsARange) {
  test::TempDir dir;
  const auto board = dir.path() / "board.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before zen-par reads it.
  std::ofstream(board) << R"({"faces": [{"art": "cherry", "value": 40}, {"art": "bell", "value": 250},
                                       {"art": "seven", "value": 1000}]})";
  const Result text = RunZenPar("--memory " + board.string());
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_NE(text.out.find("Memory game"), std::string::npos);
  // At the default case: 9 lines at 1 coin, a stake of 9.
  EXPECT_NE(text.out.find("pay per visit: least 40, most 1,000 coins; turning cards at random pays 430 on average "
                          "(47.8 total bets)"),
            std::string::npos)
      << text.out;

  // One line at one coin makes the total bet 1, so the pay in total bets equals the pay in coins.
  const Result json = RunZenPar("--json --lines 1 --memory " + board.string());
  ASSERT_EQ(json.exit, 0) << json.err;
  const nlohmann::json m = nlohmann::json::parse(json.out)["memoryGame"];
  EXPECT_EQ(m["faces"], 3);
  EXPECT_EQ(m["leastPay"], 40);
  EXPECT_EQ(m["mostPay"], 1000);
  EXPECT_DOUBLE_EQ(m["expectedPay"].get<double>(), 430.0);
  EXPECT_DOUBLE_EQ(m["expectedPayTotalBets"].get<double>(), 430.0);
  // One bonus game in five is the memory game.
  const double bonus = nlohmann::json::parse(json.out)["bonusProbability"].get<double>();
  // A bonus probability of 0.01, for example, would give 0.01 / 5 * 430 = 0.86 coins per spin.
  EXPECT_NEAR(m["perSpin"].get<double>(), bonus / 5 * 430, 1e-9);
}

TEST(ZenParMemory, TheShippedBoardIsInTheSimulationToo) {
  const Result r = RunZenPar("--simulate 1000 --threads 1");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("Memory game"), std::string::npos);
  EXPECT_NE(r.out.find("memory.json"), std::string::npos);
}

TEST(ZenParMemory, AnOversizedBoardIsRefused) {
  test::TempDir dir;
  const auto board = dir.path() / "board.json";
  std::string faces;
  // Each face takes three cards, so ten faces need 30, one face past the limit; the comma goes
  // before each face but the first.
  for (int i = 0; i < 10; ++i) faces += std::string(i ? "," : "") + R"({"art": "bell", "value": 5})";
  std::ofstream(board) << R"({"faces": [)" + faces + "]}";
  const Result r = RunZenPar("--memory " + board.string());
  EXPECT_EQ(r.exit, 2);
  EXPECT_NE(r.err.find("faces: 10 faces (30 cards) are more than the rules hold: at most 9 faces, 27 cards"),
            std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace zen
