/*
 * Scores a spin by pure calculation: EvaluatePaylines turns each line in play into three reel
 * values, EvaluateLine finds the rule that pays and applies wilds, bet and boosts, and the results
 * are gathered into one outcome. Nothing is kept between calls. A value is a symbol index, with
 * 0.5 added for a blank stop, so a blank drops out of the counts by failing plain equality.
 * FindPayRule depends on the order of its tests, because a line can satisfy several rules at once.
 */
#include "game/slots/pay_rules.h"

#include <algorithm>

namespace zen::slots {

namespace {

// Exact float equality is reliable here: small whole numbers and halves have exact float forms, so
// 4.5 cannot pass for 4 or 5.
bool Shows(float value, int index) { return value == static_cast<float>(index); }

}  // namespace

int numOfSymbols(const LineValues& v, int symbol) {
  int n = 0;
  for (float x : v) n += (Shows(x, symbol - 1) || Shows(x, kWild)) ? 1 : 0;
  return n;
}

int strictNumOfSymbols(const LineValues& v, int symbol) {
  int n = 0;
  for (float x : v) n += Shows(x, symbol - 1) ? 1 : 0;
  return n;
}

bool checkLongSpin(const LineValues& v, int symbol) {
  return Shows(v[0], symbol - 1) && Shows(v[1], symbol - 1);
}

int anyBar(const LineValues& v) {
  int n = 0;
  for (float x : v) {
    n += (Shows(x, kBar) || Shows(x, kDoubleBar) || Shows(x, kTripleBar) || Shows(x, kWild)) ? 1 : 0;
  }
  return n;
}

// With several wilds the last one wins, and 0 can also mean no wild, so EvaluateLine calls this
// only for a line with exactly one.
int position(const LineValues& v) {
  int at = 0;
  for (int j = 0; j < 3; ++j) {
    if (Shows(v[j], kWild)) at = j;
  }
  return at;
}

int BasePay(PayRule rule) {
  switch (rule) {
    case PayRule::ThreeWilds: return kThreeWildsPay;
    case PayRule::Sevens: return kSevensPay;
    case PayRule::TripleBars: return kTripleBarsPay;
    case PayRule::DoubleBars: return kDoubleBarsPay;
    case PayRule::Bars: return kBarsPay;
    case PayRule::AnyBar: return kAnyBarPay;
    case PayRule::OneWild: return kOneWildPay;
    case PayRule::TwoWilds: return kTwoWildsPay;
    case PayRule::None: break;
  }
  return 0;
}

bool TakesWildMultiplier(PayRule rule) {
  return rule == PayRule::Sevens || rule == PayRule::TripleBars || rule == PayRule::DoubleBars ||
         rule == PayRule::Bars || rule == PayRule::AnyBar;
}

const char* PayRuleName(PayRule rule) {
  switch (rule) {
    case PayRule::ThreeWilds: return "three wilds";
    case PayRule::Sevens: return "three sevens";
    case PayRule::TripleBars: return "three triple bars";
    case PayRule::DoubleBars: return "three double bars";
    case PayRule::Bars: return "three bars";
    case PayRule::AnyBar: return "any three bars";
    case PayRule::OneWild: return "one wild";
    case PayRule::TwoWilds: return "two wilds";
    case PayRule::None: break;
  }
  return "no win";
}

PayRule FindPayRule(const LineValues& v, int* wildsOut) {
  // The strict count takes symbol + 1, hence kWild + 1 to count wilds alone.
  const int w = strictNumOfSymbols(v, kWild + 1);
  if (wildsOut) *wildsOut = w;
  // Must come first: three wilds also make every count below equal 3.
  if (w == 3) return PayRule::ThreeWilds;
  if (numOfSymbols(v, kSeven + 1) == 3) return PayRule::Sevens;
  if (numOfSymbols(v, kTripleBar + 1) == 3) return PayRule::TripleBars;
  if (numOfSymbols(v, kDoubleBar + 1) == 3) return PayRule::DoubleBars;
  if (numOfSymbols(v, kBar + 1) == 3) return PayRule::Bars;
  // Comes after the single-bar rules, since three equal bars pass this test too and would pay 5
  // instead of 10, 20 or 40.
  if (anyBar(v) == 3) return PayRule::AnyBar;
  // Reached only when the wilds completed nothing, such as a wild beside a blank; two wilds and a
  // seven have already returned as Sevens.
  if (w == 1) return PayRule::OneWild;
  if (w == 2) return PayRule::TwoWilds;
  return PayRule::None;
}

LineOutcome EvaluateLine(const LineInput& in) {
  LineOutcome out;
  const LineValues& v = in.values;
  if (strictNumOfSymbols(v, in.bonusIconID + 1) == 3) {
    out.bonus = true;
    out.winner = true;
    out.winningIconIDs = in.rows;
  }
  out.longSpin = checkLongSpin(v, in.bonusIconID + 1);

  out.rule = FindPayRule(v, &out.wilds);
  const int c = BasePay(out.rule);
  // A line of three bonus symbols that matches no pay rule leaves here as a winner with a
  // winningValue of 0.
  if (c == 0) return out;

  float value = static_cast<float>(c);
  if (TakesWildMultiplier(out.rule)) {
    // Wild, bar, bar at a bet of 2 gives 10 x 3 x 2 = 60; two wilds and a seven at a bet of 1 give
    // 100 x 9 = 900.
    for (int k = 0; k < out.wilds; ++k) value *= 3;
  }
  value *= in.betAmount;
  // Replaces the 3000 already computed, before the boosts, so a doubled jackpot pays 8000.
  if (out.wilds == 3 && in.betAmount == kJackpotBet) value = kJackpot;

  out.winner = true;
  if (out.rule == PayRule::OneWild) {
    const int at = position(v);
    out.winningIconIDs = {kNoIcon, kNoIcon, kNoIcon};
    out.winningIconIDs[at] = in.rows[at];
  } else {
    for (int j = 0; j < 3; ++j) {
      // A blank-stopped reel shows no symbol to animate.
      const bool blank = v[j] != static_cast<float>(static_cast<int>(v[j]));
      out.winningIconIDs[j] = blank ? kNoIcon : in.rows[j];
    }
  }
  // Both boosts may be on together and then multiply the win by 6.
  if (in.doubleWinPayout) value *= 2;
  if (in.tripleWinPayout) value *= 3;
  out.winningValue = value;
  return out;
}

std::array<int, 3> LineNumbers(const LineRows& rows) { return {rows[0], rows[1] + 3, rows[2] + 6}; }

LineValues ValuesOnFace(std::span<const int> faceIcons, std::span<const float> blankReel,
                        std::span<const int> lineNumbers) {
  LineValues v{};
  for (int j = 0; j < 3; ++j) {
    v[j] = static_cast<float>(faceIcons[lineNumbers[j]]) + blankReel[j];
  }
  return v;
}

PaylinesOutcome EvaluatePaylines(const PaylinesInput& in) {
  PaylinesOutcome out;
  out.lines.resize(in.lines.size());
  // Guards against a lineCount above the configured lines; zero or less evaluates none.
  const int inPlay = std::min<int>(in.lineCount, static_cast<int>(in.lines.size()));
  for (int i = 0; i < inPlay; ++i) {
    LineInput line;
    line.rows = in.lines[i];
    const std::array<int, 3> numbers = LineNumbers(line.rows);
    line.values = ValuesOnFace(in.faceIcons, in.blankReel, numbers);
    line.bonusIconID = in.bonusIconID;
    line.betAmount = in.betAmount;
    line.doubleWinPayout = in.doubleWinPayout;
    line.tripleWinPayout = in.tripleWinPayout;
    LineOutcome& o = out.lines[i];
    o = EvaluateLine(line);
    if (o.bonus) out.tempBonusState = 3;
    if (o.longSpin) out.longSpin = true;
    if (o.winningValue > 0) out.totalWin += o.winningValue;
  }
  return out;
}

}  // namespace zen::slots
