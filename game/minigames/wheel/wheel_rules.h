// The wheel's pure rules, shared by the scene, zen-par and the tests: where
// the segments sit, where a spin stops, which segment the pointer shows,
// which turns are offered, the texts of the countdown and the coin figures,
// the stored form of the free-turn time stamp, and what a visit pays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen::Vantrel {

inline constexpr int kWheelSegmentCount = 16;
// The free turn comes back this long after the last one.
inline constexpr int64_t kFreeTurnPeriodSeconds = 30 * 60;

enum class RewardType { Coin = 0, Diamond = 1, Time = 2, Magnet = 3, Shield = 4 };
enum class TurnType { PaidOnly = 0, FreeOnly = 1, Both = 2 };

const char* RewardTypeName(RewardType t);

// Degrees per segment for a reward table of `rewardCount` entries (a table
// with no entries counts as the 16 segments the wheel always has).
float AnglePerItem(int rewardCount);
// The local rotation of segment `index` about the axis facing the viewer.
float SegmentAngle(int index, float anglePerItem);
// The absolute angle a spin ends at: whole turns, then `segment` steps.
float StopAngle(int speed, int randomTime, int segment, float anglePerItem);
// The segment standing under the pointer when the wheel is at `wheelAngle`
// (the pointer stands where segment 0 sits at angle 0).
int SegmentUnderPointer(float wheelAngle, float anglePerItem, int segmentCount = kWheelSegmentCount);

TurnType TurnTypeFor(bool freeTurn, bool paidTurn);

// "Next Free Spin: H:MM:SS" for the time left, cut to whole seconds; the
// hours part wraps at a day as a clock's would. Nothing left reads 0:00:00.
std::string CountdownText(double remainingSeconds);
// The coin animation's figure: "+ 500" for a gain, " -300" for a cost.
std::string CoinFigureText(int val);
// The result line: " 500 COINS".
std::string CollectText(int val);

// The free-turn time stamp as stored: a UTC instant written
// "YYYY-MM-DDTHH:MM:SSZ", the same text on every machine, zone and locale.
std::string FormatTimerStamp(int64_t utcMicros);
// Reads only that exact form (years 0001 to 9999, a real calendar date);
// anything else is refused.
std::optional<int64_t> ParseTimerStamp(std::string_view text);
// The earliest instant the stamp can hold: 0001-01-01T00:00:00Z.
int64_t EarliestTimerStampMicros();

// What one turn hands over to the slot machine, averaged over the 16
// equally likely stops.
struct WheelReward {
  RewardType type = RewardType::Coin;
  int quantity = 0;
};
struct WheelVisitPay {
  int segments = 0;
  int coinSegments = 0;
  double meanCoinReward = 0;     // a free turn: the coin reward, 0 on other kinds
  double meanPaidHandOver = 0;   // a paid turn: the coin reward (its cost stays with the wheel's balance)
  int largestReward = 0;
  int smallestCoinReward = 0;
};
WheelVisitPay ExpectedVisitPay(const std::vector<WheelReward>& rewards, int turnCost);

}  // namespace zen::Vantrel
