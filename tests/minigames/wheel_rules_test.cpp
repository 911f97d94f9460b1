// The wheel's pure rules and its configuration file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "game/art/game_art.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "game/minigames/wheel/wheel_rules.h"
#include "tests/profile/profile_support.h"
#include "tests/support/process.h"

namespace zen::Vantrel {
namespace {

// Checks the wheel's arithmetic, texts and expected pay through plain calls, then its JSON
// configuration through the parser and the file loader, and last the wheel figures that a
// command-line program prints. No scene is loaded. The bad configurations are made by replacing
// one piece of the text from ValidFile, so the cases depend on the exact spelling of that helper.
// A refused configuration is expected to bring error texts and a complete default setup together.
// The last test recomputes the pay from the shipped file and compares it with the program's
// output.
TEST(WheelRules, SegmentsStepByTheTableLengthAndTheStopIsWholeTurnsPlusSegments) {
  struct Case {
    int entries;
    float step;
  };
  for (const Case c : {Case{16, 22.5f}, Case{12, 30.0f}, Case{20, 18.0f}}) {
    SCOPED_TRACE(c.entries);
    const float api = AnglePerItem(c.entries);
    EXPECT_FLOAT_EQ(api, c.step);
    for (int i = 0; i < kWheelSegmentCount; ++i) EXPECT_FLOAT_EQ(SegmentAngle(i, api), -c.step * i);
  }
  // Segments are laid out against the turning direction: the last of sixteen stands at -(15 *
  // 22.5), so turning the wheel forwards by 337.5 degrees brings it to the pointer.
  EXPECT_FLOAT_EQ(SegmentAngle(15, AnglePerItem(16)), -337.5f);
  // Speed 3, time factor 2, segment 7: six whole turns and 157.5 degrees.
  EXPECT_FLOAT_EQ(StopAngle(3, 2, 7, 22.5f), 6 * 360 + 157.5f);
  EXPECT_FLOAT_EQ(StopAngle(0, 1, 0, 22.5f), 0);
  // Whole turns drop out: 2317.5 degrees leave 157.5, and 157.5 / 22.5 is segment 7 again.
  EXPECT_EQ(SegmentUnderPointer(StopAngle(3, 2, 7, 22.5f), 22.5f), 7);
  // The nearest segment counts, with wrapping: 359 / 22.5 is about 15.96, which rounds to 16 and
  // so to segment 0, while 33 / 22.5 is about 1.47 and gives 1.
  EXPECT_EQ(SegmentUnderPointer(359.0f, 22.5f), 0);
  EXPECT_EQ(SegmentUnderPointer(-22.5f, 22.5f), 15);
  EXPECT_EQ(SegmentUnderPointer(33.0f, 22.5f), 1);
}

// The first flag is the free turn, the second the paid one. With neither set the result is still
// FreeOnly, so the default setup, where both are false, leaves the player one kind of turn.
TEST(WheelRules, TurnKindsFollowTheTwoFlags) {
  EXPECT_EQ(TurnTypeFor(false, false), TurnType::FreeOnly);
  EXPECT_EQ(TurnTypeFor(true, false), TurnType::FreeOnly);
  EXPECT_EQ(TurnTypeFor(true, true), TurnType::Both);
  EXPECT_EQ(TurnTypeFor(false, true), TurnType::PaidOnly);
}

TEST(WheelRules, CountdownAndCoinTexts) {
  EXPECT_EQ(CountdownText(29 * 60 + 5), "Next Free Spin: 0:29:05");
  // Fractions of a second are cut off, not rounded up.
  EXPECT_EQ(CountdownText(29 * 60 + 5.9), "Next Free Spin: 0:29:05");
  EXPECT_EQ(CountdownText(30 * 60), "Next Free Spin: 0:30:00");
  EXPECT_EQ(CountdownText(3 * 3600 + 7), "Next Free Spin: 3:00:07");
  // Hours wrap at a day: 25 hours and 61 seconds lose 24 hours and read 1:01:01. A negative rest,
  // below, reads as zero.
  EXPECT_EQ(CountdownText(25 * 3600 + 61), "Next Free Spin: 1:01:01");
  EXPECT_EQ(CountdownText(-4), "Next Free Spin: 0:00:00");
  EXPECT_EQ(CoinFigureText(500), "+ 500");
  EXPECT_EQ(CoinFigureText(-300), " -300");
  EXPECT_EQ(CoinFigureText(0), " 0");
  EXPECT_EQ(CollectText(500), " 500 COINS");
  EXPECT_EQ(CollectText(-300), " -300 COINS");
}

TEST(WheelRules, TheTimeStampTextIsOneFixedUtcFormAndNothingElseReads) {
  const int64_t t = test::UtcMicros(2025, 6, 1, 12, 34, 56);
  EXPECT_EQ(FormatTimerStamp(t), "2025-06-01T12:34:56Z");
  EXPECT_EQ(ParseTimerStamp("2025-06-01T12:34:56Z"), t);
  // The form holds whole seconds, so up to 999,999 microseconds are lost in a round trip; code
  // that compares a stored stamp with the clock must allow for that.
  EXPECT_EQ(FormatTimerStamp(t + 999'999), "2025-06-01T12:34:56Z");
  EXPECT_EQ(FormatTimerStamp(EarliestTimerStampMicros()), "0001-01-01T00:00:00Z");
  EXPECT_EQ(ParseTimerStamp("0001-01-01T00:00:00Z"), EarliestTimerStampMicros());
  EXPECT_EQ(ParseTimerStamp("9999-12-31T23:59:59Z"), test::UtcMicros(9999, 12, 31, 23, 59, 59));
  // The whole text must match and be a real date: a blank for the T, a missing Z, 30 February,
  // hour 24, year 0 and even one trailing blank are refused.
  for (const char* bad : {"", "2025-06-01 12:34:56", "2025-06-01T12:34:56", "2025-02-30T00:00:00Z",
                          "2025-13-01T00:00:00Z", "2025-06-01T24:00:00Z", "0000-01-01T00:00:00Z",
                          "-638845...", "6/1/2025 12:34:56 PM", "2025-06-01T12:34:5xZ", "2025-06-01T12:34:56Z "}) {
    EXPECT_FALSE(ParseTimerStamp(bad).has_value()) << bad;
  }
}

TEST(WheelRules, ExpectedPayOfAVisitAveragesTheSixteenStops) {
  std::vector<WheelReward> r(16, {RewardType::Coin, 100});
  // A prize that is not coins adds nothing to the sum but still counts as a stop, so the mean is
  // 3100 / 16 = 193.75 and not 3100 / 15.
  r[3] = {RewardType::Diamond, 5};
  r[8] = {RewardType::Coin, 1700};
  const WheelVisitPay p = ExpectedVisitPay(r, 300);
  EXPECT_EQ(p.coinSegments, 15);
  EXPECT_DOUBLE_EQ(p.meanCoinReward, (14 * 100 + 1700) / 16.0);
  // The cost of 300 is not taken off: what a paid turn hands over has the same mean as a free one.
  EXPECT_DOUBLE_EQ(p.meanPaidHandOver, (14 * 100 + 1700) / 16.0);
  EXPECT_EQ(p.largestReward, 1700);
  EXPECT_EQ(p.smallestCoinReward, 100);
}

std::string ValidFile() {
  std::string rewards;
  // The amounts run from 100 to 1600, all different, so a case can pick one entry by its amount:
  // 300 is index 2.
  for (int i = 0; i < 16; ++i)
    rewards += std::string(i ? "," : "") + R"({"rewardType": "Coin", "rewardQuantity": )" + std::to_string(100 * (i + 1)) +
               R"(, "rewardSprite": "art/wheel/reward_coins"})";
  std::string text = R"({"theme": "Theme3", "speed": 3, "spinDurationMin": 5, "spinDurationMax": 10,
    "spinTurnCost": 250, "freeTurn": true, "paidTurn": false, "rewarItem": [)" + rewards + "]}";
  return text;
}

TEST(WheelSetupFile, TheShippedFileLoadsAndABadOneGivesTheDefaultsWithFieldAndReason) {
  const WheelSetupResult shipped = LoadWheelSetup(GameDataDir() / "wheel.json");
  EXPECT_TRUE(shipped.ok()) << (shipped.errors.empty() ? "" : shipped.errors[0]);
  EXPECT_EQ(shipped.setup.rewarItem.size(), 16u);
  EXPECT_GT(shipped.setup.speed, 0);

  // A number beyond a double is refused, not thrown (found by fuzzing).
  const WheelSetupResult huge = ParseWheelSetup("{\"spinTurnCost\": 3e99999}", "wheel.json");
  ASSERT_FALSE(huge.ok());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the JSON library's own wording open.
  EXPECT_EQ(huge.errors[0].rfind("wheel.json: malformed JSON", 0), 0u) << huge.errors[0];

  const WheelSetupResult good = ParseWheelSetup(ValidFile(), "wheel.json");
  ASSERT_TRUE(good.ok()) << good.errors[0];
  EXPECT_EQ(good.setup.theme, WheelTheme::Theme3);
  EXPECT_EQ(good.setup.spinTurnCost, 250);
  EXPECT_EQ(good.setup.rewarItem[15].rewardQuantity, 1600);
  EXPECT_EQ(good.spritePaths[0], "art/wheel/reward_coins");

  struct Case {
    std::string from, to, error;
  };
  // An empty error text means that only the file name prefix is compared. The last case opens an
  // array that is not closed, which makes the JSON itself malformed.
  const std::vector<Case> cases = {
      {R"("speed": 3)", R"("speed": "fast")", R"(wheel.json: speed: expected a whole number, got the text "fast")"},
      {R"("speed": 3)", R"("speed": 2.5)", "wheel.json: speed: expected a whole number, got 2.5"},
      {R"("spinTurnCost": 250)", R"("spinTurnCost": -1)", "wheel.json: spinTurnCost: -1 is out of range 0 .. 1000000"},
      {R"("theme": "Theme3")", R"("theme": "Theme9")",
       R"(wheel.json: theme: "Theme9" is not one of Theme1, Theme2, Theme3, Theme4, Theme5)"},
      {R"("freeTurn": true)", R"("freeTurn": 1)", "wheel.json: freeTurn: expected true or false, got the number 1"},
      {R"("paidTurn": false, )", "", "wheel.json: paidTurn: missing"},
      {R"({"rewardType": "Coin", "rewardQuantity": 300)", R"({"rewardType": "Gem", "rewardQuantity": 300)",
       R"(wheel.json: rewarItem[2].rewardType: "Gem" is not one of Coin, Diamond, Time, Magnet, Shield)"},
      {R"("rewardQuantity": 400, "rewardSprite": "art/wheel/reward_coins")", R"("rewardQuantity": 400, "rewardSprite": 7)",
       "wheel.json: rewarItem[3].rewardSprite: expected the name of a picture, got the number 7"},
      {R"(,{"rewardType": "Coin", "rewardQuantity": 1600, "rewardSprite": "art/wheel/reward_coins"})", "",
       "wheel.json: rewarItem: 15 entries; the wheel has 16 segments and needs one reward for each"},
      {R"({"theme")", R"([{"theme")", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = ValidFile();
    const auto at = text.find(c.from);
    // A piece that is not found would make replace throw; this ends the test with a readable
    // failure when ValidFile and the cases drift apart.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    const WheelSetupResult bad = ParseWheelSetup(text, "wheel.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.errors[0].rfind("wheel.json: ", 0), 0u) << bad.errors[0];
    if (!c.error.empty()) {
      EXPECT_EQ(bad.errors[0], c.error);
    }
    // A bad file counts as none: the defaults.
    EXPECT_EQ(bad.setup.rewarItem.size(), 16u);
    // These values differ from those in ValidFile (100, 250, 3 and a free turn), so a setup filled
    // in halfway before the error was met would show here.
    EXPECT_EQ(bad.setup.rewarItem[0].rewardQuantity, 0);
    EXPECT_EQ(bad.setup.spinTurnCost, 300);
    EXPECT_EQ(bad.setup.speed, 0);
    EXPECT_FALSE(bad.setup.freeTurn || bad.setup.paidTurn);
  }
  const WheelSetupResult missing = LoadWheelSetup("/nonexistent/wheel.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("wheel.json: cannot be read"), std::string::npos);
  EXPECT_EQ(missing.setup.spinTurnCost, 300);
}

TEST(WheelSetupFile, ZenParListsWhatAVisitHandsOver) {
  const test::CommandResult run = test::RunCommand(test::BuiltProgram("zen-par") + " --json", false);
  ASSERT_EQ(run.exitCode, 0);
  const nlohmann::json wheel = nlohmann::json::parse(run.output).at("wheel");
  const WheelSetupResult shipped = LoadWheelSetup(GameDataDir() / "wheel.json");
  // The expected figures come from the same function and file instead of fixed numbers, so
  // retuning the shipped rewards does not break the comparison; only the lower bound on the mean
  // limits them.
  const WheelVisitPay pay = ExpectedVisitPay(shipped.setup.Rewards(), shipped.setup.spinTurnCost);
  EXPECT_TRUE(wheel.at("ok").get<bool>());
  EXPECT_EQ(wheel.at("segments").get<int>(), 16);
  EXPECT_DOUBLE_EQ(wheel.at("freeTurnMeanHandOver").get<double>(), pay.meanCoinReward);
  EXPECT_DOUBLE_EQ(wheel.at("paidTurnMeanHandOver").get<double>(), pay.meanPaidHandOver);
  // A free turn is worth the visit: several hundred coins on average.
  EXPECT_GT(pay.meanCoinReward, 500);

  // Without the switch the program prints its text report, where only two phrases are looked for.
  const test::CommandResult text = test::RunCommand(test::BuiltProgram("zen-par"), false);
  EXPECT_NE(text.output.find("Wheel of fortune (one game of the bonus rotation; not part of the line return)"),
            std::string::npos);
  EXPECT_NE(text.output.find("a free turn hands over"), std::string::npos);
}

}  // namespace
}  // namespace zen::Vantrel
