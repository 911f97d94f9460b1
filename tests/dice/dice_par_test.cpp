// zen-par reports what a visit to the dice game hands over.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/process.h"

namespace zen {
namespace {

TEST(DicePar, ReportAndJsonCarryTheVisitPay) {
  const test::CommandResult text = test::RunCommand(test::BuiltProgram("zen-par"), false);
  ASSERT_EQ(text.exitCode, 0);
  EXPECT_NE(text.output.find("Dice game (one game of the bonus rotation"), std::string::npos);
  EXPECT_NE(text.output.find("a visit hands over 7,000 coins on average (777.8 total bets at this bet)"),
            std::string::npos);
  const test::CommandResult json = test::RunCommand(test::BuiltProgram("zen-par") + " --json", false);
  ASSERT_EQ(json.exitCode, 0);
  const nlohmann::json all = nlohmann::json::parse(json.output);
  const nlohmann::json& j = all["dice"];
  EXPECT_DOUBLE_EQ(j["meanHandOver"].get<double>(), 7000);
  // One game in a rotation of five bonus games.
  EXPECT_NEAR(j["perSpin"].get<double>(), all["bonusProbability"].get<double>() / 5 * 7000, 1e-9);
  EXPECT_EQ(j["smallest"], 2000);
  EXPECT_EQ(j["largest"], 12000);
}

}  // namespace
}  // namespace zen
