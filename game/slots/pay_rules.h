// The slot machine's pay rules as pure functions, so the machine, the slot
// math tool and the tests all evaluate lines with the same code.
//
// A line's value on a reel is the face symbol index plus that reel's blank
// offset (0, or 0.5 when the reel rests on a blank), so a blank-stopped reel
// equals no symbol index and matches no rule.
//
// The counters keep the machine's convention: `symbol` is one more than the
// symbol index looked for (`numOfSymbols(v, 5)` counts sevens and wilds).
#pragma once

#include <array>
#include <span>
#include <vector>

namespace zen::slots {

// Symbol roles fixed by the rules.
inline constexpr int kBar = 1;
inline constexpr int kDoubleBar = 2;
inline constexpr int kTripleBar = 3;
inline constexpr int kSeven = 4;
inline constexpr int kWild = 5;

// winningIconIDs entry for "nothing to animate on this reel".
inline constexpr int kNoIcon = 4;

// The pay table the rules pay by (coins per coin bet per line).
inline constexpr int kThreeWildsPay = 1000;
inline constexpr int kSevensPay = 100;
inline constexpr int kTripleBarsPay = 40;
inline constexpr int kDoubleBarsPay = 20;
inline constexpr int kBarsPay = 10;
inline constexpr int kAnyBarPay = 5;
inline constexpr int kOneWildPay = 2;
inline constexpr int kTwoWildsPay = 10;
// Three wilds at the 3-coin bet pay this in place of 3 x 1000.
inline constexpr int kJackpot = 4000;
inline constexpr float kJackpotBet = 3.0f;

using LineValues = std::array<float, 3>;
using LineRows = std::array<int, 3>;

// How many reels show index symbol - 1 or the wild.
int numOfSymbols(const LineValues& v, int symbol);
// How many reels show exactly index symbol - 1.
int strictNumOfSymbols(const LineValues& v, int symbol);
// Reels 0 and 1 both show exactly index symbol - 1.
bool checkLongSpin(const LineValues& v, int symbol);
// How many reels show a bar (1, 2, 3) or the wild.
int anyBar(const LineValues& v);
// The highest reel showing the wild; 0 when none does.
int position(const LineValues& v);

// The rules in the order they are tried; the first that holds pays.
enum class PayRule {
  None = 0,
  ThreeWilds = 1,
  Sevens = 2,
  TripleBars = 3,
  DoubleBars = 4,
  Bars = 5,
  AnyBar = 6,
  OneWild = 7,
  TwoWilds = 8,
};
inline constexpr int kPayRuleCount = 9;

// Base pay of a rule before wilds, bet and boosts.
int BasePay(PayRule rule);
// Whether the rule's pay is tripled for each wild on the line.
bool TakesWildMultiplier(PayRule rule);
const char* PayRuleName(PayRule rule);

struct LineInput {
  LineValues values{};
  LineRows rows{};          // the line's row on each reel, 0 top to 2 bottom
  int bonusIconID = 0;
  float betAmount = 1;      // coins per line at the current bet level
  bool doubleWinPayout = false;
  bool tripleWinPayout = false;
};

struct LineOutcome {
  float winningValue = 0;
  // The line paid or showed three bonus symbols.
  bool winner = false;
  // Per reel the row of the symbol to animate, or kNoIcon. Only meaningful
  // for winners; the machine gives a winner a new array.
  LineRows winningIconIDs{kNoIcon, kNoIcon, kNoIcon};
  bool bonus = false;       // three bonus symbols
  bool longSpin = false;    // bonus symbols on reels 0 and 1
  PayRule rule = PayRule::None;
  int wilds = 0;
};

// The rule that pays a line and the number of wilds on it.
PayRule FindPayRule(const LineValues& v, int* wildsOut = nullptr);

LineOutcome EvaluateLine(const LineInput& in);

// A line's face index per reel (row + 3 x reel).
std::array<int, 3> LineNumbers(const LineRows& rows);

// The line's values on a face: faceIcons[lineNumbers[j]] + blankReel[j] for
// the first three reels (a line's lineNumbers may carry more entries).
LineValues ValuesOnFace(std::span<const int> faceIcons, std::span<const float> blankReel,
                        std::span<const int> lineNumbers);

struct PaylinesInput {
  std::span<const int> faceIcons;       // 9 entries, reel x 3 + row
  std::span<const float> blankReel;     // 3 entries, 0 or 0.5
  std::span<const LineRows> lines;      // every configured line, in play order
  int lineCount = 0;                    // the first lineCount lines are in play
  int bonusIconID = 0;
  float betAmount = 1;
  bool doubleWinPayout = false;
  bool tripleWinPayout = false;
};

struct PaylinesOutcome {
  // One entry per configured line; lines not in play stay at no win.
  std::vector<LineOutcome> lines;
  int tempBonusState = 0;   // 3 when a line in play shows three bonus symbols
  bool longSpin = false;
  float totalWin = 0;       // sum of the positive line wins
};

// Every line in play evaluated, as the machine does once per spin.
PaylinesOutcome EvaluatePaylines(const PaylinesInput& in);

}  // namespace zen::slots
