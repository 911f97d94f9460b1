/*
 * Turns a machine's tables into exact odds by adding up the chance of every outcome instead of
 * playing spins. Symbol and blank chances are counted on the random generator's own grid, then
 * folded into a few row classes, since symbols of one class pay alike. ComputeLineOdds enumerates
 * the classes on one line; ComputeSpinOdds and ComputeBonusOdds handle several lines at once,
 * where lines sharing a reel row are not independent. Figures reduces a pay distribution to
 * return, spread and hit rate for one way of playing, and BuildExactReport runs all of it. The
 * results rest on spins being independent, which ExactModelApplies checks.
 */
#include "game/slots/par_exact.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "game/slots/reel_draw.h"

namespace zen::slots {

// Copies what the odds need, so later changes to the config do not reach the model. Symbols are
// known by their index from here on, so the order of the symbol table matters.
MachineModel MachineModel::From(const MachineConfig& config) {
  MachineModel m;
  m.frequencies = config.Frequencies();
  m.bonusIconID = config.BonusIconID();
  m.iconsPerReel = config.iconsPerReel;
  m.iconsPerReelDifference = config.iconsPerReelDifference;
  m.maxBet = config.maxBet;
  m.lines = config.LineRows();
  for (size_t i = 0; i < config.symbols.size(); ++i) {
    // The first scatter symbol wins; a second one in the table is not counted as a scatter by the
    // odds.
    if (config.symbols[i].type == IconType::Scatter) {
      m.scatterIconID = static_cast<int>(i);
      break;
    }
  }
  m.freeSpins = config.freeSpins;
  m.winningAmounts = config.winningAmounts;
  return m;
}

// Works on a copy, so the plain and the boosted model can be used side by side. An index outside
// the table leaves the copy unchanged.
MachineModel MachineModel::WithMoreBonus() const {
  MachineModel m = *this;
  if (m.bonusIconID >= 0 && m.bonusIconID < static_cast<int>(m.frequencies.size())) {
    m.frequencies[m.bonusIconID] = Frequency::MostCommon;
  }
  return m;
}

// ---- the draws on the generator's grid -------------------------------------

uint32_t GridCountBelow(float t) {
  // GridValue is non-decreasing in k: find the first k that is not below t.
  uint32_t lo = 0, hi = kGridSize;
  // Grid points below lo are known to be under t and those from hi on are not. When they meet, lo
  // is both the first index not below t and the number of values below it, from 0 up to kGridSize.
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (GridValue(mid) < t) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// Counts the grid values that pass instead of using the threshold itself, because the generator
// yields only kGridSize distinct values and the true chance is a whole number of those steps.
double AcceptChance(Frequency f) {
  return static_cast<double>(GridCountBelow(AcceptThreshold(f))) / static_cast<double>(kGridSize);
}

uint32_t BlankGridCount() {
  // The draw is lo + (hi - lo) * Value() with lo = 0, as Range(float, float) computes it.
  auto blank = [](uint32_t k) {
    const float x = 0.0f + (kBlankDrawHigh - 0.0f) * GridValue(k);
    return BlankOffsetForDraw(x) != 0.0f;
  };
  // The search relies on the blank test staying true once a draw is high enough. It finds the
  // first blank grid point, so the count returned is everything from there to the end of the grid.
  uint32_t lo = 0, hi = kGridSize;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (!blank(mid)) lo = mid + 1;
    else hi = mid;
  }
  return kGridSize - lo;
}

double BlankChance() { return static_cast<double>(BlankGridCount()) / static_cast<double>(kGridSize); }

// Models a draw that picks an entry evenly and retries until one is accepted, so each chance is
// its acceptance divided by the sum. Acceptances of 0.5 and 0.25 become 2/3 and 1/3. The last
// entry of a longer table keeps 0.
std::vector<double> SymbolProbabilities(std::span<const Frequency> table) {
  const int n = static_cast<int>(table.size());
  std::vector<double> p(table.size(), 0.0);
  if (n == 0) return p;
  // Range(0, n - 1) picks among all but the last entry (a one-entry table picks entry 0).
  const int drawable = std::max(1, n - 1);
  double total = 0;
  for (int g = 0; g < drawable; ++g) total += AcceptChance(table[g]);
  for (int g = 0; g < drawable; ++g) p[g] = AcceptChance(table[g]) / total;
  return p;
}

// ---- row classes ------------------------------------------------------------

RowClass ClassOf(int symbol, int bonusIconID) {
  // The bonus test comes first, but an index between kBar and kWild skips it, so a pay symbol that
  // is also the bonus symbol keeps its pay class.
  if (symbol == bonusIconID && (symbol < kBar || symbol > kWild)) return kBonusClass;
  switch (symbol) {
    case kBar: return kBarClass;
    case kDoubleBar: return kDoubleBarClass;
    case kTripleBar: return kTripleBarClass;
    case kSeven: return kSevenClass;
    case kWild: return kWildClass;
    default: return kOther;
  }
}

// Goes the other way from ClassOf: gives one reel value that stands for the whole class, so the
// real line rules can be run on classes.
float ClassValue(int rowClass, int bonusIconID) {
  switch (rowClass) {
    case kBarClass: return static_cast<float>(kBar);
    case kDoubleBarClass: return static_cast<float>(kDoubleBar);
    case kTripleBarClass: return static_cast<float>(kTripleBar);
    case kSevenClass: return static_cast<float>(kSeven);
    case kWildClass: return static_cast<float>(kWild);
    case kBonusClass: return static_cast<float>(bonusIconID);
    default: return kBlankReelOffset;  // equals no symbol index, as a blank stop
  }
}

// Chances for a row of a reel that did not stop on a blank; callers mix in the blank chance
// themselves. Symbols sharing a class add up.
std::array<double, kRowClasses> RowClassProbabilities(const MachineModel& m) {
  std::array<double, kRowClasses> q{};
  const std::vector<double> p = SymbolProbabilities(m.frequencies);
  for (size_t g = 0; g < p.size(); ++g) q[ClassOf(static_cast<int>(g), m.bonusIconID)] += p[g];
  return q;
}

// Stops at the first reel that is too short, so the message names that reel only. The text behind
// why is left alone when the model applies, and why may be null.
bool ExactModelApplies(const MachineModel& m, std::string* why) {
  for (int j = 0; j < kReelCount; ++j) {
    const int length = StripLength(j, m.iconsPerReel, m.iconsPerReelDifference);
    if (length < kFreshFaceStripLength) {
      if (why) {
        *why = "reel " + std::to_string(j) + " has " + std::to_string(length) +
               " positions, so its bottom row is carried over from the previous spin and spins are not "
               "independent";
      }
      return false;
    }
  }
  return true;
}

// ---- one line ---------------------------------------------------------------

namespace {

// Chance of each class on a row including blank stops, which read as Other.
std::array<double, kRowClasses> RowClassWithBlank(const MachineModel& m) {
  // Good for a single line only: a line meets one row per reel, so it does not matter that a blank
  // stop affects all three rows of the reel together.
  const double beta = BlankChance();
  std::array<double, kRowClasses> q = RowClassProbabilities(m);
  for (double& x : q) x *= 1 - beta;
  q[kOther] += beta;
  return q;
}

// Runs the game's own EvaluateLine, so a change to the pay rules carries over to the odds. The
// rows are the same for every call, leaving the classes and the bet to decide the result.
LineOutcome ClassLine(int a, int b, int c, int bonusIconID, float bet) {
  LineInput in;
  in.values = {ClassValue(a, bonusIconID), ClassValue(b, bonusIconID), ClassValue(c, bonusIconID)};
  in.rows = {1, 1, 1};
  in.bonusIconID = bonusIconID;
  in.betAmount = bet;
  return EvaluateLine(in);
}

}  // namespace

LineOdds ComputeLineOdds(const MachineModel& m) {
  const std::array<double, kRowClasses> q = RowClassWithBlank(m);
  std::map<std::pair<int, int>, RuleOdds> byRule;
  LineOdds out;
  for (int a = 0; a < kRowClasses; ++a) {
    for (int b = 0; b < kRowClasses; ++b) {
      for (int c = 0; c < kRowClasses; ++c) {
        // The reels are drawn independently, so the chance of a triple is a plain product. Triples
        // that cannot occur are skipped and leave no empty rule behind.
        const double p = q[a] * q[b] * q[c];
        if (p == 0) continue;
        const LineOutcome o = ClassLine(a, b, c, m.bonusIconID, 1.0f);
        // Bonus and long spin are counted before the pay test, since a line can start either
        // without paying.
        if (o.bonus) out.bonusProbability += p;
        if (o.longSpin) out.longSpinProbability += p;
        if (o.winningValue <= 0) continue;
        // Class triples won by the same rule with the same number of wilds share one entry, so
        // their chances add up under one pay.
        RuleOdds& r = byRule[{static_cast<int>(o.rule), o.wilds}];
        r.rule = o.rule;
        r.wilds = o.wilds;
        r.pay = static_cast<int>(o.winningValue);
        r.probability += p;
        out.hitProbability += p;
        // The bet is one coin, so the expected pay is also the return per coin staked.
        out.rtp += p * o.winningValue;
        if (o.rule == PayRule::ThreeWilds) out.threeWildsProbability += p;
      }
    }
  }
  for (auto& [key, r] : byRule) {
    // Shares can only be worked out now that the full return is known; they add up to 1 when
    // anything pays.
    r.share = out.rtp > 0 ? r.probability * r.pay / out.rtp : 0;
    out.rules.push_back(r);
  }
  std::sort(out.rules.begin(), out.rules.end(), [](const RuleOdds& x, const RuleOdds& y) {
    if (x.pay != y.pay) return x.pay > y.pay;
    return static_cast<int>(x.rule) < static_cast<int>(y.rule);
  });
  return out;
}

// ---- whole spins ------------------------------------------------------------

namespace {

constexpr int kPayStates = kPayClasses * kPayClasses * kPayClasses;

// A state packs the classes of a reel's three rows as digits in base kPayClasses, the top row
// leading. With a base of 6, state 44 is 1 * 36 + 1 * 6 + 2: classes 1, 1 and 2 from top to
// bottom.
int StateClass(int state, int row) {
  switch (row) {
    case 0: return state / (kPayClasses * kPayClasses);
    case 1: return (state / kPayClasses) % kPayClasses;
    default: return state % kPayClasses;
  }
}

}  // namespace

// Fills both vectors so that entry k is the chance with the first k + 1 lines in play. Lines
// overlap, so their separate chances cannot simply be added; whole reel patterns are enumerated
// instead.
void ComputeBonusOdds(const MachineModel& m, std::vector<double>& bonus, std::vector<double>& longSpin) {
  const double beta = BlankChance();
  const double b = RowClassProbabilities(m)[kBonusClass];
  // Reel patterns: bit r set when row r shows the bonus symbol.
  std::array<double, 8> pattern{};
  for (int s = 0; s < 8; ++s) {
    double p = 1 - beta;
    for (int r = 0; r < 3; ++r) p *= (s >> r & 1) ? b : 1 - b;
    // Pattern 5 is binary 101, so the symbol shows on the top and bottom rows: (1 - beta) * b * (1
    // - b) * b.
    pattern[s] = p;
  }
  // A blank stop shows no bonus symbol on any row, so its whole chance belongs to the empty
  // pattern.
  pattern[0] += beta;
  const size_t n = m.lines.size();
  bonus.assign(n, 0.0);
  longSpin.assign(n, 0.0);
  for (int s0 = 0; s0 < 8; ++s0) {
    for (int s1 = 0; s1 < 8; ++s1) {
      const double p01 = pattern[s0] * pattern[s1];
      if (p01 == 0) continue;
      // Long spin needs reels 0 and 1 only.
      size_t firstLong = n;
      for (size_t l = 0; l < n; ++l) {
        if ((s0 >> m.lines[l][0] & 1) && (s1 >> m.lines[l][1] & 1)) {
          firstLong = l;
          break;
        }
      }
      // The first matching line decides: playing that many lines or more triggers it, and further
      // matches add nothing. With no match firstLong is n and the loop does not run.
      for (size_t k = firstLong; k < n; ++k) longSpin[k] += p01;
      for (int s2 = 0; s2 < 8; ++s2) {
        const double p = p01 * pattern[s2];
        if (p == 0) continue;
        size_t first = n;
        for (size_t l = 0; l < n; ++l) {
          if ((s0 >> m.lines[l][0] & 1) && (s1 >> m.lines[l][1] & 1) && (s2 >> m.lines[l][2] & 1)) {
            first = l;
            break;
          }
        }
        // Each pattern is added once per line count, however many lines match. If line index 2 is
        // the first match, entries 2 and up gain p while entries 0 and 1 do not.
        for (size_t k = first; k < n; ++k) bonus[k] += p;
      }
    }
  }
}

std::vector<SpinOdds> ComputeSpinOdds(const MachineModel& m, float bet) {
  const double beta = BlankChance();
  const std::array<double, kRowClasses> q7 = RowClassProbabilities(m);
  std::array<double, kPayClasses> q{};
  for (int c = 0; c < kPayClasses; ++c) q[c] = q7[c];
  // Line pay treats the bonus symbol as Other, which shrinks the states to enumerate; the bonus
  // chances come from ComputeBonusOdds, which keeps it apart.
  q[kOther] += q7[kBonusClass];

  // Pay of one line by the classes it crosses.
  int pay[kPayClasses][kPayClasses][kPayClasses];
  int maxLinePay = 0;
  for (int a = 0; a < kPayClasses; ++a) {
    for (int b = 0; b < kPayClasses; ++b) {
      for (int c = 0; c < kPayClasses; ++c) {
        pay[a][b][c] = static_cast<int>(ClassLine(a, b, c, m.bonusIconID, bet).winningValue);
        maxLinePay = std::max(maxLinePay, pay[a][b][c]);
      }
    }
  }
  // A reel's chance of each (top, middle, bottom) class triple; a blank stop reads as Other, Other, Other.
  std::array<double, kPayStates> state{};
  for (int s = 0; s < kPayStates; ++s) {
    state[s] = (1 - beta) * q[StateClass(s, 0)] * q[StateClass(s, 1)] * q[StateClass(s, 2)];
  }
  // Index 0 is Other on all three rows, which depends on kOther being class 0.
  state[0] += beta;

  const int n = static_cast<int>(m.lines.size());
  std::vector<SpinOdds> out(n);
  for (int k = 0; k < n; ++k) {
    out[k].lines = k + 1;
    out[k].bet = bet;
    // One slot per whole amount from 0 to the most these lines could pay together. Three lines
    // with a top pay of 10 need 31 slots, so no sum below can fall outside.
    out[k].payProbability.assign(static_cast<size_t>((k + 1) * maxLinePay + 1), 0.0);
  }

  // Reels 1 and 2 fixed: the spin's pay is g0(top) + g1(middle) + g2(bottom)
  // over reel 0's rows, where g_r(c) sums the lines that cross row r of reel 0.
  for (int s1 = 0; s1 < kPayStates; ++s1) {
    if (state[s1] == 0) continue;
    for (int s2 = 0; s2 < kPayStates; ++s2) {
      const double p12 = state[s1] * state[s2];
      if (p12 == 0) continue;
      // Must start from zero for each pair of reel states, because the line loop below keeps
      // adding to it.
      int g[3][kPayClasses] = {};
      for (int l = 0; l < n; ++l) {
        const LineRows& rows = m.lines[l];
        const int c1 = StateClass(s1, rows[1]);
        const int c2 = StateClass(s2, rows[2]);
        for (int c = 0; c < kPayClasses; ++c) g[rows[0]][c] += pay[c][c1][c2];

        std::vector<double>& hist = out[l].payProbability;
        // Reel 0 on a blank ties its three rows together as Other, so this case is a single sum,
        // kept apart from the independent rows below.
        hist[g[0][kOther] + g[1][kOther] + g[2][kOther]] += p12 * beta;
        // Rows of a reel that is not blank-stopped are independent: merge the
        // classes of each row that give the same pay, then combine the rows.
        int value[3][kPayClasses];
        double prob[3][kPayClasses];
        int count[3] = {0, 0, 0};
        for (int r = 0; r < 3; ++r) {
          for (int c = 0; c < kPayClasses; ++c) {
            if (q[c] == 0) continue;
            int i = 0;
            while (i < count[r] && value[r][i] != g[r][c]) ++i;
            // Row pays of 0, 0, 0, 5, 0, 5 over the classes shrink to two entries, 0 and 5, each
            // with the summed chance. The combining loops then run over distinct pays, not
            // classes.
            if (i == count[r]) {
              value[r][i] = g[r][c];
              prob[r][i] = 0;
              ++count[r];
            }
            prob[r][i] += q[c];
          }
        }
        const double scale = p12 * (1 - beta);
        for (int a = 0; a < count[0]; ++a) {
          for (int b = 0; b < count[1]; ++b) {
            const double pab = scale * prob[0][a] * prob[1][b];
            const int vab = value[0][a] + value[1][b];
            for (int c = 0; c < count[2]; ++c) hist[vab + value[2][c]] += pab * prob[2][c];
          }
        }
      }
    }
  }

  std::vector<double> bonus, longSpin;
  ComputeBonusOdds(m, bonus, longSpin);
  for (int k = 0; k < n; ++k) {
    out[k].bonusProbability = bonus[k];
    out[k].longSpinProbability = longSpin[k];
  }
  return out;
}

// Expects pays before the double or triple multiplier, which is applied here; one distribution can
// thus serve several payout modes.
CaseFigures Figures(const SpinOdds& odds, const PlayCase& c) {
  CaseFigures f;
  f.playCase = c;
  f.stake = c.Stake();
  const double mult = c.PayMultiplier();
  double mean = 0, square = 0, hit = 0, over = 0;
  int64_t maxPay = 0;
  for (size_t v = 0; v < odds.payProbability.size(); ++v) {
    const double p = odds.payProbability[v];
    if (p <= 0) continue;
    const double x = static_cast<double>(v) * mult;
    mean += p * x;
    square += p * x * x;
    if (v > 0) hit += p;
    // Strictly more than the stake, so a spin that just returns the stake counts as a hit but not
    // here.
    if (x > f.stake) over += p;
    // Pays are visited in rising order, so the last one with any chance is the largest.
    maxPay = static_cast<int64_t>(v);
  }
  f.rtp = mean / f.stake;
  f.hitFrequency = hit;
  f.overStake = over;
  // Rounding can push the variance slightly below zero when the pay hardly varies; the clamp keeps
  // the square root from giving NaN.
  f.stdDev = std::sqrt(std::max(0.0, square - mean * mean)) / f.stake;
  f.volatilityIndex = kZ90 * f.stdDev;
  // Solves kZ95 * stdDev / sqrt(n) = 0.001 for n. Doubling the deviation takes four times the
  // spins.
  f.spinsToPin = std::pow(kZ95 * f.stdDev / 0.001, 2);
  f.bonusProbability = odds.bonusProbability;
  f.longSpinProbability = odds.longSpinProbability;
  f.maxWin = maxPay * c.PayMultiplier();
  return f;
}

// ---- the whole report -------------------------------------------------------

ExactReport BuildExactReport(const MachineModel& m, const PlayCase& selected) {
  ExactReport r;
  r.model = m;
  r.selected = selected;
  r.symbolProbability = SymbolProbabilities(m.frequencies);
  r.blankProbability = BlankChance();
  r.line = ComputeLineOdds(m);

  // A maxBet below 1 still gives one level, and one above the bet table stops at its end, so level
  // is a valid index into kBetAmounts.
  const int levels = std::clamp(m.maxBet, 1, static_cast<int>(kBetAmounts.size()));
  // Pay is proportional to the bet except for the jackpot at 3 coins, so one
  // distribution per distinct shape: 1 coin, and 3 coins when it is in use.
  std::vector<SpinOdds> unit = ComputeSpinOdds(m, 1.0f);
  std::vector<SpinOdds> jackpot;
  auto oddsFor = [&](int lines, int level) -> SpinOdds {
    const float bet = kBetAmounts[level];
    if (bet == kJackpotBet) {
      // Computed on first use and kept, since a full enumeration is costly and a machine with low
      // bets may not need it.
      if (jackpot.empty()) jackpot = ComputeSpinOdds(m, bet);
      return jackpot[lines - 1];
    }
    // Scale the 1-coin distribution to this bet.
    SpinOdds s = unit[lines - 1];
    const int k = static_cast<int>(bet);
    std::vector<double> scaled((s.payProbability.size() - 1) * k + 1, 0.0);
    // At a bet of 2, a pay of 5 moves to slot 10 and the slots between stay 0. The bet is used as
    // a whole number, and the chances themselves do not change.
    for (size_t v = 0; v < s.payProbability.size(); ++v) scaled[v * k] = s.payProbability[v];
    s.payProbability = std::move(scaled);
    s.bet = bet;
    return s;
  };

  const int n = static_cast<int>(m.lines.size());
  r.table.assign(n, {});
  for (int lines = 1; lines <= n; ++lines) {
    for (int level = 0; level < levels; ++level) {
      PlayCase c;
      c.lines = lines;
      c.betLevel = level;
      const SpinOdds s = oddsFor(lines, level);
      r.table[lines - 1].push_back(Figures(s, c));
      // The doubled and tripled figures are built for the selected line count alone, from the same
      // distribution, as Figures applies the multiplier.
      if (lines == selected.lines) {
        PlayCase d = c;
        d.doublePayout = true;
        r.doubleByLevel.push_back(Figures(s, d));
        PlayCase t = c;
        t.triplePayout = true;
        r.tripleByLevel.push_back(Figures(s, t));
      }
    }
  }

  const MachineModel more = m.WithMoreBonus();
  SpinOdds topOdds;
  if (selected.moreBonus) {
    // The cached distributions belong to the unboosted model, so the boosted one is enumerated
    // afresh at the selected bet. The line count is a 1-based index here and must lie within the
    // machine's lines.
    std::vector<SpinOdds> s = ComputeSpinOdds(more, selected.Bet());
    topOdds = s[selected.lines - 1];
  } else {
    topOdds = oddsFor(selected.lines, selected.betLevel);
  }
  r.top = Figures(topOdds, selected);
  r.features = ComputeFeatures(selected.moreBonus ? more : m, selected, topOdds, r.top.rtp);
  // The more-bonus boost changes every symbol's chance; its line return needs
  // only the one-line odds and the jackpot share.
  const LineOdds moreLine = ComputeLineOdds(more);
  // The one-coin odds count three wilds at the ordinary rate. At the jackpot bet this adds the
  // difference between the jackpot and that rate, divided by the bet to stay a return per coin.
  const double jackpotExtra = selected.Bet() == kJackpotBet
                                  ? moreLine.threeWildsProbability * (kJackpot - kJackpotBet * kThreeWildsPay) /
                                        (kJackpotBet)
                                  : 0.0;
  // One line's return can stand for the spin because expected pays add up across lines, even when
  // the lines share symbols.
  r.moreBonusRtp = (moreLine.rtp + jackpotExtra) * selected.PayMultiplier();
  std::vector<double> bonus, longSpin;
  ComputeBonusOdds(more, bonus, longSpin);
  r.moreBonusBonusProbability = bonus[selected.lines - 1];
  r.moreBonusSymbolProbability = SymbolProbabilities(more.frequencies)[m.bonusIconID];
  return r;
}

// Sorts a win, given as a multiple of the stake, into a size class. Exactly 1 falls in class 2 and
// exactly 100 in class 4; only more than 100 reaches class 5.
int WinSizeClass(double x) {
  if (x <= 0) return 0;
  if (x < 1) return 1;
  if (x < 5) return 2;
  if (x < 20) return 3;
  if (x <= 100) return 4;
  return 5;
}

// Needs the same model the distribution was built from, and a lineRtp that already holds the
// payout multiplier.
FeatureFigures ComputeFeatures(const MachineModel& m, const PlayCase& c, const SpinOdds& odds, double lineRtp) {
  FeatureFigures f;
  // Scatters: a reel not resting on a blank shows three fresh draws, each a
  // scatter with the symbol's chance; a blank-stopped reel shows none.
  const std::vector<double> p = SymbolProbabilities(m.frequencies);
  const double s = m.scatterIconID >= 0 && m.scatterIconID < static_cast<int>(p.size()) ? p[m.scatterIconID] : 0.0;
  const double beta = BlankChance();
  std::array<double, 4> reel{};
  for (int k = 0; k <= 3; ++k) {
    const double choose = k == 0 || k == 3 ? 1 : 3;
    // Binomial chance of k scatters in three rows. With s = 0.1 and no blanks the entries are
    // 0.729, 0.243, 0.027 and 0.001.
    reel[k] = (1 - beta) * choose * std::pow(s, k) * std::pow(1 - s, 3 - k);
  }
  reel[0] += beta;
  std::array<double, 10> count{};
  count[0] = 1;
  for (int r = 0; r < 3; ++r) {
    std::array<double, 10> next{};
    for (int n = 0; n <= 9; ++n) {
      // Adds one reel to the running count: two scatters so far come from 0 + 2, 1 + 1 or 2 + 0.
      // After three reels count covers 0 to 9.
      for (int k = 0; k <= 3 && n + k <= 9; ++k) next[n + k] += count[n] * reel[k];
    }
    count = next;
  }
  f.scatterCount = count;
  std::vector<std::pair<int, int>> table = m.freeSpins;
  // Each award runs up to the next one's count, so the order matters. With awards at 3 and 4, the
  // first covers exactly 3 and the second 4 to 9. If two share a count, the one with more spins
  // sorts last and takes the range.
  std::sort(table.begin(), table.end());
  for (size_t i = 0; i < table.size(); ++i) {
    FreeSpinAward a;
    a.scatters = table[i].first;
    a.spins = table[i].second;
    const int upTo = i + 1 < table.size() ? table[i + 1].first : 10;
    for (int n = a.scatters; n < upTo && n <= 9; ++n) a.probability += count[n];
    f.freeSpinProbability += a.probability;
    f.freeSpinsPerSpin += a.probability * a.spins;
    f.awards.push_back(a);
  }
  // Every spin, paid or free, wins a free spins on average; the free spins
  // won by free spins add up to a / (1 - a) per paid spin.
  const double a = f.freeSpinsPerSpin;
  // An average of 0.2 free spins per spin gives 0.2 + 0.04 + ... = 0.25 per paid spin. From 1
  // upward the series has no finite sum.
  f.freeSpinsPerPaidSpin = a < 1 ? a / (1 - a) : std::numeric_limits<double>::infinity();
  f.freeSpinsReturn = f.freeSpinsPerPaidSpin * lineRtp;

  double bonus = 0;
  {
    std::vector<double> b, l;
    ComputeBonusOdds(m, b, l);
    const int lines = std::clamp(c.lines, 1, static_cast<int>(b.size()));
    bonus = b.empty() ? 0.0 : b[lines - 1];
  }
  // Free spins can start bonus games too, so the chance applies to the paid spin and the free
  // spins it leads to.
  f.bonusGamesPerPaidSpin = bonus * (1 + f.freeSpinsPerPaidSpin);
  // One bonus game in kRotationGames is taken to be the pick bonus; the remainder are counted as
  // mini games.
  f.pickBonusPerPaidSpin = f.bonusGamesPerPaidSpin / kRotationGames;
  f.miniGamesPerPaidSpin = f.bonusGamesPerPaidSpin - f.pickBonusPerPaidSpin;
  double sum = 0;
  for (float w : m.winningAmounts) sum += w;
  f.meanPrize = m.winningAmounts.empty() ? 0.0 : sum / static_cast<double>(m.winningAmounts.size());
  f.pickBonusPay = kPicksPerBonus * f.meanPrize * c.Bet();
  f.pickBonusReturn = f.pickBonusPerPaidSpin * f.pickBonusPay / c.Stake();
  // Mini games are counted above but add no pay to this total.
  f.totalReturn = lineRtp + f.freeSpinsReturn + f.pickBonusReturn;

  const double mult = c.PayMultiplier();
  for (size_t v = 0; v < odds.payProbability.size(); ++v) {
    const double q = odds.payProbability[v];
    // Sizes are measured against the whole stake, after the multiplier, so the classes compare
    // across bets and line counts.
    if (q > 0) f.winSizes[WinSizeClass(static_cast<double>(v) * mult / c.Stake())] += q;
  }
  return f;
}

}  // namespace zen::slots
