/*
 * Holds the wheel's calculations as functions without shared state. SegmentAngle, StopAngle and
 * SegmentUnderPointer share one convention: segment i is laid out at minus i steps, so turning the
 * wheel by plus i steps brings it to the pointer. Changing the sign or step in one means changing
 * the others. The stamp functions convert between UTC microseconds since 1970 and a fixed
 * 20-character text, and the rest choose turn kinds, build captions and average the rewards.
 */
#include "game/minigames/wheel/wheel_rules.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace zen::Vantrel {

const char* RewardTypeName(RewardType t) {
  switch (t) {
    case RewardType::Coin: return "Coin";
    case RewardType::Diamond: return "Diamond";
    case RewardType::Time: return "Time";
    case RewardType::Magnet: return "Magnet";
    case RewardType::Shield: return "Shield";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an unknown
  // number.
  return "?";
}

float AnglePerItem(int rewardCount) {
  // Falls back to the segment count when there are no rewards, which avoids a division by zero.
  return 360.0f / static_cast<float>(rewardCount > 0 ? rewardCount : kWheelSegmentCount);
}

// At 22.5 degrees per item, segment 3 sits at -67.5.
float SegmentAngle(int index, float anglePerItem) { return -(static_cast<float>(index) * anglePerItem); }

float StopAngle(int speed, int randomTime, int segment, float anglePerItem) {
  return static_cast<float>(speed * randomTime * 360) + static_cast<float>(segment) * anglePerItem;
}

int SegmentUnderPointer(float wheelAngle, float anglePerItem, int segmentCount) {
  if (anglePerItem <= 0 || segmentCount <= 0) return 0;
  const double turns = std::fmod(static_cast<double>(wheelAngle), 360.0);
  // Rounds to the nearest segment, so each one reaches half a step to either side of its centre.
  // 67.5 / 22.5 gives 3, and -22.5 is first turned into 337.5, giving 15.
  const long steps = std::lround((turns < 0 ? turns + 360.0 : turns) / anglePerItem);
  // Rounding near a full turn can give the count itself: 350 / 22.5 rounds to 16, which must wrap
  // to segment 0.
  return static_cast<int>(((steps % segmentCount) + segmentCount) % segmentCount);
}

// With neither flag set the answer is FreeOnly, which is also what the default setup leads to.
TurnType TurnTypeFor(bool freeTurn, bool paidTurn) {
  if (freeTurn && paidTurn) return TurnType::Both;
  if (paidTurn) return TurnType::PaidOnly;
  return TurnType::FreeOnly;
}

// Fractions are cut off, so 3661.9 seconds reads 1:01:01. Negative input shows zero, and hours
// wrap at 24, so 25 hours reads 1:00:00.
std::string CountdownText(double remainingSeconds) {
  const int64_t total = remainingSeconds > 0 ? static_cast<int64_t>(remainingSeconds) : 0;
  const int64_t hours = (total / 3600) % 24, minutes = (total / 60) % 60, seconds = total % 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "Next Free Spin: %lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(seconds));
  return buf;
}

// 50 gives "+ 50" and -300 gives " -300"; zero gets no plus sign.
std::string CoinFigureText(int val) { return std::string(val > 0 ? "+" : "") + " " + std::to_string(val); }

std::string CollectText(int val) { return " " + std::to_string(val) + " COINS"; }

namespace {

using namespace std::chrono;

constexpr int64_t kMicrosPerSecond = 1'000'000;

// Expects a valid date and time of day, which ParseTimerStamp checks beforehand. Dates before 1970
// give negative results.
int64_t MicrosOf(year_month_day d, int h, int m, int s) {
  const sys_seconds t = sys_days(d) + hours(h) + minutes(m) + seconds(s);
  return t.time_since_epoch().count() * kMicrosPerSecond;
}

// Accepts digits alone, so signs and spaces are refused. The fields are at most four digits long,
// so the sum cannot overflow.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int v = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

int64_t EarliestTimerStampMicros() { return MicrosOf(year{1} / 1 / 1, 0, 0, 0); }

std::string FormatTimerStamp(int64_t utcMicros) {
  int64_t secs = utcMicros / kMicrosPerSecond;
  // Division truncates towards zero, so negative times need this step: -1 microsecond becomes
  // second -1, written 1969-12-31T23:59:59Z.
  if (utcMicros % kMicrosPerSecond < 0) --secs;  // whole seconds, rounded down
  const sys_seconds t{seconds(secs)};
  // Floor rather than truncation keeps the time of day from going negative before 1970.
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{t - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                static_cast<long long>(time.seconds().count()));
  return buf;
}

// Accepts exactly the layout FormatTimerStamp writes for years 1 to 9999. The length is tested
// first, which makes the fixed positions valid to read.
std::optional<int64_t> ParseTimerStamp(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // ymd.ok() refuses dates such as 30 February. Year 0 and a leap second of 60 are refused as
  // well.
  if (*y < 1 || !ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  return MicrosOf(ymd, *h, *mi, *s);
}

// Averages over all segments as if each were equally likely, with other reward types counting as
// zero coins. Coins of 100 and 300 plus two non-coin rewards give a mean of 400 / 4 = 100, a
// smallest reward of 100 and a largest of 300.
WheelVisitPay ExpectedVisitPay(const std::vector<WheelReward>& rewards, int /*turnCost*/) {
  WheelVisitPay p;
  p.segments = static_cast<int>(rewards.size());
  // Returning here avoids dividing by zero below.
  if (rewards.empty()) return p;
  double coins = 0, paid = 0;
  for (const WheelReward& r : rewards) {
    const bool coin = r.type == RewardType::Coin;
    if (coin) {
      ++p.coinSegments;
      // The first coin segment sets the minimum outright, so the starting value is never mistaken
      // for a reward.
      p.smallestCoinReward = p.coinSegments == 1 ? r.quantity : std::min(p.smallestCoinReward, r.quantity);
      p.largestReward = std::max(p.largestReward, r.quantity);
    }
    coins += coin ? r.quantity : 0;
    paid += coin ? r.quantity : 0;  // the cost is paid from the wheel's own balance
  }
  p.meanCoinReward = coins / static_cast<double>(rewards.size());
  p.meanPaidHandOver = paid / static_cast<double>(rewards.size());
  return p;
}

}  // namespace zen::Vantrel
