/*
 * Turns computed slot figures into a text report or a JSON object, for the exact model and for a
 * simulation. PrintExact and ExactJson take one ExactReport and hand its top case's bonus chance
 * and stake to the mini-game sections that need them. PrintSimulation and SimulationJson read a
 * SimContext, whose exact figures are optional and are set beside the simulated ones when present.
 * Chances and returns stay fractions until they are printed, so 0.95 in the JSON is 95.00 % in the
 * text.
 */
#include "apps/zen-par/par_report.h"
#include "apps/zen-par/par_horse_race.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "game/minigames/dice/dice_rules.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "game/slots/reel_draw.h"

namespace zen::par {

namespace {

using nlohmann::json;
using namespace zen::slots;

template <class... A>
std::string Fmt(const char* format, A... args) {
  // A longer result is cut at 511 characters. Arguments pass through C varargs, so strings go in
  // as c_str(), and their temporaries live until the calling statement ends.
  char buf[512];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

std::string Grouped(uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // The i > 0 test keeps a comma from leading the number: 123456 becomes 123,456 and 1234567
    // becomes 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A count too large to write out in full, to three figures.
std::string Rounded(double n) {
  // Below 10,000 the count is short enough to show to the nearest whole number.
  if (n < 1e4) return Grouped(static_cast<uint64_t>(std::llround(n)));
  // The exponent leaves three digits in front of the decimal point. For 1234567 the logarithm
  // floors to 6, the scale is 10^4, 123.4567 rounds to 123, and the result is 1,230,000. The scale
  // is rounded as well, because pow works in floating point and the product must be a whole
  // number.
  const int exponent = static_cast<int>(std::floor(std::log10(n))) - 2;
  const double scale = std::pow(10.0, exponent);
  return Grouped(static_cast<uint64_t>(std::llround(n / scale)) * static_cast<uint64_t>(std::llround(scale)));
}

// Takes a fraction, not a percentage: 0.9512 prints as 95.12 %.
std::string Pct(double x, int decimals = 2) { return Fmt("%.*f %%", decimals, 100 * x); }

std::string OneIn(double p) {
  if (p <= 0) return "never";
  const double n = 1 / p;
  if (n < 10) return Fmt("1 in %.2f", n);
  if (n < 100) return Fmt("1 in %.1f", n);
  return "1 in " + Rounded(n);
}

std::string CaseText(const PlayCase& c) {
  std::string s = Fmt("%d line%s at bet level %d (%g coin%s per line, total bet %g)", c.lines,
                      c.lines == 1 ? "" : "s", c.betLevel, c.Bet(), c.Bet() == 1 ? "" : "s", c.Stake());
  if (c.doublePayout) s += ", double payout";
  if (c.triplePayout) s += ", triple payout";
  if (c.moreBonus) s += ", more bonus";
  return s;
}

// The first match wins, so the machine's bonus symbol is named as such before the fixed symbol
// numbers are tried. A machine with no scatter has a negative scatterIconID, which no index can
// equal.
std::string Role(const ReportContext& ctx, int g) {
  const int n = static_cast<int>(ctx.model.frequencies.size());
  std::string role;
  if (g == ctx.model.bonusIconID) role = "bonus: three on a line start a bonus game";
  else if (g == kBar) role = "bar";
  else if (g == kDoubleBar) role = "double bar";
  else if (g == kTripleBar) role = "triple bar";
  else if (g == kSeven) role = "seven";
  else if (g == kWild) role = "wild: stands for any bar or seven, x3 each";
  else if (g == ctx.model.scatterIconID) role = "scatter: three or more anywhere win free spins";
  else role = "pays only with wilds";
  // Comes after the chain because it replaces whatever role was found. A list with a single entry
  // keeps its role.
  if (n > 1 && g == n - 1) role = "never drawn (last entry)";
  return role;
}

// The payout boosts are separate flags, so the array can hold several names, or none for a plain
// case.
json CaseJson(const PlayCase& c) {
  json boosts = json::array();
  if (c.doublePayout) boosts.push_back("double");
  if (c.triplePayout) boosts.push_back("triple");
  if (c.moreBonus) boosts.push_back("moreBonus");
  return {{"lines", c.lines}, {"betLevel", c.betLevel}, {"bet", c.Bet()}, {"totalBet", c.Stake()}, {"boosts", boosts}};
}

// One case as a flat object that names its own lines and bet level. ExactJson relies on that when
// it puts the whole table into a single array.
json FiguresJson(const CaseFigures& f) {
  return {{"lines", f.playCase.lines},
          {"betLevel", f.playCase.betLevel},
          {"totalBet", f.stake},
          {"rtp", f.rtp},
          {"hitFrequency", f.hitFrequency},
          {"overStakeFrequency", f.overStake},
          {"stdDev", f.stdDev},
          {"volatilityIndex", f.volatilityIndex},
          {"spinsToPin", f.spinsToPin},
          {"bonusProbability", f.bonusProbability},
          {"longSpinProbability", f.longSpinProbability},
          {"maxWin", f.maxWin}};
}

void PrintMachine(std::ostream& out, const ReportContext& ctx) {
  const MachineConfig& c = *ctx.config;
  const MachineModel& m = ctx.model;
  out << "Machine\n";
  out << Fmt("  %zu symbols; bonus symbol: %d \"%s\"; the last entry, \"%s\", is never drawn\n", c.symbols.size(),
             m.bonusIconID, c.symbols[m.bonusIconID].name.c_str(), c.symbols.back().name.c_str());
  out << Fmt("  reel strips of %d, %d and %d positions; %zu paylines; %d bet levels (", 
             StripLength(0, m.iconsPerReel, m.iconsPerReelDifference),
             StripLength(1, m.iconsPerReel, m.iconsPerReelDifference),
             StripLength(2, m.iconsPerReel, m.iconsPerReelDifference), m.lines.size(), m.maxBet);
  // Bet levels index kBetAmounts, so maxBet must not exceed the length of that table.
  for (int l = 0; l < m.maxBet; ++l) out << (l ? ", " : "") << kBetAmounts[l];
  out << " coins per line)\n";
}

// p holds one chance per symbol, in the order of the config's symbol list, and must be at least as
// long as that list.
void PrintSymbols(std::ostream& out, const ReportContext& ctx, const std::vector<double>& p, double blank) {
  const MachineConfig& c = *ctx.config;
  out << "\nSymbols: chance at one strip position; \"counts\" leaves out blank stops\n";
  out << Fmt("  a reel rests on a blank (matching nothing) with chance %s\n", Pct(blank, 3).c_str());
  out << "   #  name          frequency   weight   chance    counts    role\n";
  for (size_t g = 0; g < c.symbols.size(); ++g) {
    // Integer division turns the frequency's number into a draw weight: 0 gives 12, 1 gives 6, 2
    // gives 4 and 3 gives 3. A higher number therefore means a rarer symbol.
    const int weight = 12 / (static_cast<int>(c.symbols[g].frequency) + 1);
    // The last entry is never drawn and shows a dash for its weight, unless it is the only symbol.
    const bool last = g + 1 == c.symbols.size() && g > 0;
    out << Fmt("  %2zu  %-12s  %-10s  %6s  %8s  %8s    %s\n", g, c.symbols[g].name.c_str(),
               FrequencyName(c.symbols[g].frequency), last ? "-" : std::to_string(weight).c_str(),
               Pct(p[g]).c_str(), Pct(p[g] * (1 - blank)).c_str(), Role(ctx, static_cast<int>(g)).c_str());
  }
}

void PrintRules(std::ostream& out, const LineOdds& line) {
  out << "\nPay rules, one line at 1 coin per line (each bet level multiplies the pay;\n"
         "three wilds at 3 coins per line pay the 4000 jackpot)\n";
  out << "  rule                wilds    pays   chance per line        share of return\n";
  for (const RuleOdds& r : line.rules) {
    out << Fmt("  %-18s  %5d  %6d   %10.6f %%  %-12s  %7s\n", PayRuleName(r.rule), r.wilds, r.pay,
               100 * r.probability, OneIn(r.probability).c_str(), Pct(r.share).c_str());
  }
  // The 100.00 % is fixed text, because the shares above are parts of the line return itself. That
  // return is the figure in brackets.
  out << Fmt("  %-18s  %5s  %6s   %10.6f %%  %-12s  %7s   (return %s)\n", "any win", "", "",
             100 * line.hitProbability, OneIn(line.hitProbability).c_str(), "100.00 %", Pct(line.rtp).c_str());
  // Kept apart from the total, since three bonus symbols pay nothing on the line and so have no
  // share to show.
  out << Fmt("  %-18s  %5s  %6s   %10.6f %%  %-12s  (no pay; starts a bonus game)\n", "three bonus", "", "",
             100 * line.bonusProbability, OneIn(line.bonusProbability).c_str());
}

// The symbol a pay rule belongs to, for the table grouped by symbol.
std::string RuleSymbol(const ReportContext& ctx, PayRule rule) {
  // The symbol numbers are constants while the list comes from the machine file, so a number past
  // the end of a short list yields a question mark instead of an invalid read.
  auto name = [&](int g) {
    return g < static_cast<int>(ctx.config->symbols.size()) ? ctx.config->symbols[g].name : std::string("?");
  };
  switch (rule) {
    case PayRule::ThreeWilds:
    case PayRule::OneWild:
    case PayRule::TwoWilds: return name(kWild);
    case PayRule::Sevens: return name(kSeven);
    case PayRule::TripleBars: return name(kTripleBar);
    case PayRule::DoubleBars: return name(kDoubleBar);
    case PayRule::Bars: return name(kBar);
    // A mix of bars belongs to no single symbol, so it gets a label of its own and forms its own
    // group.
    case PayRule::AnyBar: return "any bars";
    case PayRule::None: break;
  }
  return "";
}

// The rules are pointers into the LineOdds that was grouped, so a group must not outlive it.
struct SymbolGroup {
  std::string symbol;
  std::vector<const RuleOdds*> rules;
  double probability = 0, share = 0;
};

// Collects the line's rules under their symbol, in the order in which each symbol first appears.
// The key is the printed text, so rules with the same label share a group. Chances are simply
// added, which treats the rules as exclusive outcomes of one line: 0.01 and 0.02 make 0.03, shown
// as 1 in 33.3.
std::vector<SymbolGroup> GroupBySymbol(const ReportContext& ctx, const LineOdds& line) {
  std::vector<SymbolGroup> groups;
  for (const RuleOdds& r : line.rules) {
    const std::string symbol = RuleSymbol(ctx, r.rule);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const SymbolGroup& g) { return g.symbol == symbol; });
    if (it == groups.end()) {
      groups.push_back({symbol, {}, 0, 0});
      // push_back may move the vector's storage, so the iterator is taken anew before it is used.
      it = groups.end() - 1;
    }
    it->rules.push_back(&r);
    it->probability += r.probability;
    it->share += r.share;
  }
  return groups;
}

void PrintRulesBySymbol(std::ostream& out, const ReportContext& ctx, const LineOdds& line) {
  out << "\nPay rules grouped by symbol, one line at 1 coin per line\n";
  out << "  symbol        rule                wilds    pays   chance per line   share of return\n";
  for (const SymbolGroup& g : GroupBySymbol(ctx, line)) {
    for (size_t i = 0; i < g.rules.size(); ++i) {
      const RuleOdds& r = *g.rules[i];
      // The symbol is printed on its first rule only, and blank cells below it mark the rows of
      // the same group.
      out << Fmt("  %-12s  %-18s  %5d  %6d   %12s    %7s\n", i == 0 ? g.symbol.c_str() : "", PayRuleName(r.rule),
                 r.wilds, r.pay, OneIn(r.probability).c_str(), Pct(r.share).c_str());
    }
    out << Fmt("  %-12s  %-18s  %5s  %6s   %12s    %7s\n", "", "all of it", "", "", OneIn(g.probability).c_str(),
               Pct(g.share).c_str());
  }
}

// Names the scatter counts that earn award i, which assumes awards sorted by rising count. With
// awards at 3, 5 and 6 scatters the labels are 3 to 4, then 5, then 6 or more. The last award has
// no successor to bound it, and one that starts at 9 prints as a plain 9.
std::string ScatterRange(const FeatureFigures& f, size_t i) {
  const int from = f.awards[i].scatters;
  if (i + 1 == f.awards.size()) return from >= 9 ? "9" : Fmt("%d or more", from);
  const int to = f.awards[i + 1].scatters - 1;
  return from == to ? std::to_string(from) : Fmt("%d to %d", from, to);
}

void PrintFeatures(std::ostream& out, const ReportContext& ctx, const ExactReport& r) {
  const FeatureFigures& f = r.features;
  const PlayCase& c = r.selected;
  out << "\nFeatures, " << c.lines << " line" << (c.lines == 1 ? "" : "s") << " at bet level " << c.betLevel << "\n";
  // Either a missing symbol or an empty award table rules out free spins. The test also protects
  // the symbol lookup below from a negative index.
  if (ctx.model.scatterIconID < 0 || f.awards.empty()) {
    out << "  free spins: none (no Scatter symbol or no freeSpins table)\n";
  } else {
    out << Fmt("  free spins: scatters (\"%s\") anywhere on the face, not on a reel resting on a blank\n",
               ctx.config->symbols[ctx.model.scatterIconID].name.c_str());
    out << "    scatters     free spins   chance per spin\n";
    for (size_t i = 0; i < f.awards.size(); ++i) {
      out << Fmt("    %-11s  %10d   %9s   %s\n", ScatterRange(f, i).c_str(), f.awards[i].spins,
                 Pct(f.awards[i].probability, 4).c_str(), OneIn(f.awards[i].probability).c_str());
    }
    out << Fmt("    %-11s  %10s   %9s   %s\n", "any award", "", Pct(f.freeSpinProbability, 4).c_str(),
               OneIn(f.freeSpinProbability).c_str());
    out << Fmt("    free spins per paid spin, with the free spins they win: %.5f\n", f.freeSpinsPerPaidSpin);
  }
  out << Fmt("  bonus games (three chests on a line in play, paid or free spins): %s paid spins\n",
             OneIn(f.bonusGamesPerPaidSpin).c_str());
  // The pick bonus takes one turn in the rotation and the mini-games share the remaining turns,
  // which is why the two odds are listed under the bonus game line.
  out << Fmt("    pick bonus, every %d%s game of the rotation: %s paid spins\n", kRotationGames,
             kRotationGames == 5 ? "th" : "", OneIn(f.pickBonusPerPaidSpin).c_str());
  // The pay is a product of three printed factors. For instance, 3 picks at a mean prize of 50 and
  // 2 coins per line give 300 coins, which is 10 total bets on a stake of 30.
  out << Fmt("      %d picks x mean prize %.2f x %g coin%s per line = %.1f coins (%.2f total bets)\n", kPicksPerBonus,
             f.meanPrize, c.Bet(), c.Bet() == 1 ? "" : "s", f.pickBonusPay, f.pickBonusPay / c.Stake());
  out << Fmt("    mini-games (wheel, memory, dice, horse race), the other %d: %s paid spins\n", kRotationGames - 1,
             OneIn(f.miniGamesPerPaidSpin).c_str());
  out << "\nReturn to player, per coin staked on paid spins\n";
  out << Fmt("  line wins                        %9s\n", Pct(r.top.rtp).c_str());
  out << Fmt("  free spins (their line wins)     %9s\n", Pct(f.freeSpinsReturn).c_str());
  out << Fmt("  pick bonus                       %9s\n", Pct(f.pickBonusReturn).c_str());
  // Covers line wins, free spins and the pick bonus. The mini-games stay outside it and are
  // reported per visit.
  out << Fmt("  total return of the machine      %9s\n", Pct(f.totalReturn).c_str());
  out << "  mini-games                       listed apart below, each with its pay per visit\n";
  out << "  (the free bonus offered after 30 spins, if taken, adds bonus games beyond these figures)\n";

  out << "\nWin sizes: one spin's line pay against its total bet\n";
  for (int k = 0; k < kWinSizes; ++k) {
    out << Fmt("  %-12s  %9s", kWinSizeNames[k], Pct(f.winSizes[k], 3).c_str());
    // The first size class is printed without odds; the others get them beside the percentage.
    out << (k == 0 ? std::string("\n") : "   " + OneIn(f.winSizes[k]) + "\n");
  }
}

json FeaturesJson(const ReportContext& ctx, const ExactReport& r) {
  const FeatureFigures& f = r.features;
  json awards = json::array();
  for (const FreeSpinAward& a : f.awards) {
    awards.push_back({{"scatters", a.scatters}, {"spins", a.spins}, {"probability", a.probability}});
  }
  json sizes = json::object();
  // An object of this library sorts its keys by name, so a reader must look the sizes up by name
  // and not rely on their order.
  for (int k = 0; k < kWinSizes; ++k) sizes[kWinSizeNames[k]] = f.winSizes[k];
  json bySymbol = json::array();
  for (const SymbolGroup& g : GroupBySymbol(ctx, r.line)) {
    bySymbol.push_back({{"symbol", g.symbol}, {"probability", g.probability}, {"rtpShare", g.share}});
  }
  return {{"freeSpins",
           {{"awards", awards},
            {"probability", f.freeSpinProbability},
            {"perSpin", f.freeSpinsPerSpin},
            {"perPaidSpin", f.freeSpinsPerPaidSpin},
            {"rtp", f.freeSpinsReturn}}},
          {"pickBonus",
           {{"probability", f.pickBonusPerPaidSpin},
            {"meanPrize", f.meanPrize},
            {"picks", kPicksPerBonus},
            {"pay", f.pickBonusPay},
            {"rtp", f.pickBonusReturn}}},
          {"bonusGamesPerPaidSpin", f.bonusGamesPerPaidSpin},
          {"miniGamesPerPaidSpin", f.miniGamesPerPaidSpin},
          {"totalRtp", f.totalReturn},
          {"winSizes", sizes},
          {"rulesBySymbol", bySymbol}};
}

// The wheel of fortune pays outside the line return too: what one visit
// hands over, from its reward table and its equally likely stops.
struct WheelFigures {
  std::string file;
  Vantrel::WheelSetupResult setup;
  Vantrel::WheelVisitPay pay;
};

// Reads the wheel's file from disk on every call. A failed load does not stop the report, unlike a
// bad machine file or memory board, which ends the program with exit code 2; the callers show the
// error in the wheel's own section.
WheelFigures Wheel() {
  WheelFigures w;
  const std::filesystem::path path = Vantrel::WheelSetupPath();
  w.file = DisplayPath(path);
  w.setup = Vantrel::LoadWheelSetup(path);
  w.pay = Vantrel::ExpectedVisitPay(w.setup.setup.Rewards(), w.setup.setup.spinTurnCost);
  return w;
}

void PrintWheel(std::ostream& out, const ReportContext& ctx) {
  const WheelFigures w = Wheel();
  out << "\nWheel of fortune (one game of the bonus rotation; not part of the line return)\n";
  // Only the first error is shown, and the figures are left out because they would rest on a setup
  // that did not load.
  if (!w.setup.ok()) {
    out << "  " << w.setup.errors[0] << "\n";
    return;
  }
  const Vantrel::WheelVisitPay& p = w.pay;
  const Vantrel::SpinWheelSetup& s = w.setup.setup;
  // Each segment is one equally likely stop, so the stops that pay nothing are the segments left
  // after the coin segments.
  out << Fmt("  %s: %d segments, each stop 1 in %d; %d pay coins (%d to %d), %d pay nothing\n", w.file.c_str(),
             p.segments, p.segments, p.coinSegments, p.smallestCoinReward, p.largestReward,
             p.segments - p.coinSegments);
  out << Fmt("  a free turn hands over %.1f coins on average (%.1f total bets at this bet)\n", p.meanCoinReward,
             p.meanCoinReward / ctx.selected.Stake());
  out << Fmt("  a paid turn (%d coins from the wheel's own balance) hands over %.1f on average:\n"
             "    the prize, or nothing when it stops on a kind that pays nothing\n",
             s.spinTurnCost, p.meanPaidHandOver);
  // The text depends on both flags: free and paid turns together, paid turns alone, and otherwise
  // a single free turn.
  out << Fmt("  turns offered: %s\n", s.freeTurn && s.paidTurn ? "free every 30 minutes, paid otherwise"
                                        : s.paidTurn            ? "paid only"
                                                                : "one free turn a visit");
}

json WheelJson() {
  const WheelFigures w = Wheel();
  json j = {{"file", w.file}, {"ok", w.setup.ok()}};
  // On failure the object ends after file, ok and error, so a reader should test ok before asking
  // for the other keys.
  if (!w.setup.ok()) {
    j["error"] = w.setup.errors[0];
    return j;
  }
  j["segments"] = w.pay.segments;
  j["coinSegments"] = w.pay.coinSegments;
  j["turnCost"] = w.setup.setup.spinTurnCost;
  j["freeTurnMeanHandOver"] = w.pay.meanCoinReward;
  j["paidTurnMeanHandOver"] = w.pay.meanPaidHandOver;
  j["largestPrize"] = w.pay.largestReward;
  return j;
}

// The dice game hands over 1000 coins times the sum of two fair dice; it is
// one game in the bonus rotation of five.
constexpr int kDiceRotation = 5;

void PrintDice(std::ostream& out, const ReportContext& ctx, double bonusProbability, double stake) {
  const dice::VisitPay p = dice::DiceVisitPay();
  out << "\nDice game (one game of the bonus rotation; not part of the line return)\n";
  out << Fmt("  two six-sided dice, %d coins times the total: %s to %s\n", dice::kValueMultiplier,
             Grouped(static_cast<uint64_t>(p.low)).c_str(), Grouped(static_cast<uint64_t>(p.high)).c_str());
  out << "  total (x1000) ";
  // The totals are stored in coins, so dividing by the multiplier brings back the dice sum, for
  // example 7000 to 7. This row and the chances below use the same width of six, which keeps each
  // chance under its total.
  for (auto [coins, chance] : p.totals) out << Fmt("%6d", coins / dice::kValueMultiplier);
  out << "\n  chance (%)    ";
  for (auto [coins, chance] : p.totals) out << Fmt("%6.2f", 100 * chance);
  out << "\n";
  out << Fmt("  a visit hands over %s coins on average (%.1f total bets at this bet), std dev %.0f\n",
             Grouped(static_cast<uint64_t>(std::llround(p.mean))).c_str(), p.mean / ctx.selected.Stake(), p.stdDev);
  // The dice get one bonus game in five. Two fair dice average 7, so a visit averages 7000 coins,
  // and a bonus chance of 0.01 adds 0.01 / 5 * 7000 = 14 coins a spin. On a stake of 100 that is
  // 14.00 % of the bet.
  const double perSpin = bonusProbability / kDiceRotation * p.mean;
  out << Fmt("  at the selected case it adds %.2f coins a spin, %.2f %% of the total bet\n", perSpin,
             stake > 0 ? 100 * perSpin / stake : 0.0);
}

json DiceJson(double bonusProbability, double stake) {
  const dice::VisitPay p = dice::DiceVisitPay();
  const double perSpin = bonusProbability / kDiceRotation * p.mean;
  return {{"meanHandOver", p.mean}, {"stdDev", p.stdDev},          {"smallest", p.low},
          {"largest", p.high},      {"perSpin", perSpin},          {"shareOfTotalBet", stake > 0 ? perSpin / stake : 0.0}};
}

}  // namespace

// Writes the selected case first and then the tables that explain it. millis is the time the
// caller measured for building the report, so the race simulation run from here is not part of it.
void PrintExact(std::ostream& out, const ReportContext& ctx, const ExactReport& r, double millis) {
  const CaseFigures& t = r.top;
  out << "Slot math of " << ctx.machineName << " (exact)\n\n";
  PrintMachine(out, ctx);
  out << "  every visible symbol is a fresh draw, so spins are independent and the figures are exact\n";

  out << "\n" << CaseText(t.playCase) << "\n";
  out << Fmt("  return to player (line wins)   %s\n", Pct(t.rtp).c_str());
  out << Fmt("  hit frequency (a line pays)    %s   %s spins\n", Pct(t.hitFrequency).c_str(),
             OneIn(t.hitFrequency).c_str());
  out << Fmt("  pays more than the stake       %s   %s spins\n", Pct(t.overStake).c_str(),
             OneIn(t.overStake).c_str());
  out << Fmt("  standard deviation of a spin   %.3f total bets\n", t.stdDev);
  out << Fmt("  volatility index (90 %%)        %.3f\n", t.volatilityIndex);
  out << Fmt("  spins to pin the return        %s for +-0.1 %% at 95 %%\n", Rounded(t.spinsToPin).c_str());
  out << Fmt("  bonus game starts              %s   %s spins\n", Pct(t.bonusProbability, 3).c_str(),
             OneIn(t.bonusProbability).c_str());
  out << Fmt("  long spin starts               %s   %s spins\n", Pct(t.longSpinProbability, 3).c_str(),
             OneIn(t.longSpinProbability).c_str());
  out << Fmt("  largest possible win           %s coins (%g total bets)\n", Grouped(t.maxWin).c_str(),
             static_cast<double>(t.maxWin) / t.stake);
  out << Fmt("  free spins won                 %s   %s spins\n", Pct(r.features.freeSpinProbability, 3).c_str(),
             OneIn(r.features.freeSpinProbability).c_str());
  out << Fmt("  total return of the machine    %s   (lines, free spins, pick bonus; below)\n",
             Pct(r.features.totalReturn).c_str());

  PrintSymbols(out, ctx, r.symbolProbability, r.blankProbability);
  PrintRules(out, r.line);
  PrintRulesBySymbol(out, ctx, r.line);

  // Each row of the table is one number of lines, and each column is one bet level. The first row
  // therefore gives the column count, and an empty table gives none.
  const int levels = static_cast<int>(r.table.empty() ? 0 : r.table[0].size());
  out << "\nReturn by lines in play and bet level (line wins / total bet); the other figures at bet level "
      << r.selected.betLevel << "\n";
  out << "  lines";
  for (int l = 0; l < levels; ++l) out << Fmt("  %5g coin%s", kBetAmounts[l], kBetAmounts[l] == 1 ? " " : "s");
  out << "   hit freq  > stake  std dev  bonus game\n";
  for (const auto& row : r.table) {
    out << Fmt("  %5d", row[0].playCase.lines);
    for (const CaseFigures& f : row) out << Fmt("  %11s", Pct(f.rtp).c_str());
    // The last four columns show a single bet level, the selected one, held to the row's last
    // entry if the row is shorter.
    const CaseFigures& f = row[std::min<size_t>(r.selected.betLevel, row.size() - 1)];
    out << Fmt("  %9s  %7s  %7.3f  %s\n", Pct(f.hitFrequency, 1).c_str(), Pct(f.overStake, 1).c_str(), f.stdDev,
               OneIn(f.bonusProbability).c_str());
  }

  out << "\nBoosts, " << r.selected.lines << " lines";
  for (int l = 0; l < levels; ++l) out << Fmt("  %5g coin%s", kBetAmounts[l], kBetAmounts[l] == 1 ? " " : "s");
  out << "\n";
  out << "  none            ";
  // Relies on the table having a row for each number of lines from 1 upwards, so that 20 lines are
  // found at index 19.
  for (const CaseFigures& f : r.table[r.selected.lines - 1]) out << Fmt("  %11s", Pct(f.rtp).c_str());
  out << "\n  double payout x2";
  for (const CaseFigures& f : r.doubleByLevel) out << Fmt("  %11s", Pct(f.rtp).c_str());
  out << "\n  triple payout x3";
  for (const CaseFigures& f : r.tripleByLevel) out << Fmt("  %11s", Pct(f.rtp).c_str());
  out << "\n";
  // Sets the bonus symbol's boosted chance against its chance in the report, so the reader sees
  // what the boost does to the draw before its effect on the return.
  out << Fmt("  more bonus (bonus symbol MostCommon, %s a position instead of %s):\n",
             Pct(r.moreBonusSymbolProbability).c_str(), Pct(r.symbolProbability[r.model.bonusIconID]).c_str());
  out << Fmt("    return %s, bonus game %s spins (selected case)\n", Pct(r.moreBonusRtp).c_str(),
             OneIn(r.moreBonusBonusProbability).c_str());

  PrintFeatures(out, ctx, r);
  PrintWheel(out, ctx);
  // The race count and seed are fixed, so the race section repeats exactly from one report to the
  // next. The chance and stake come from the top case, which ties the coins per spin to the case
  // printed above.
  PrintHorseRace(out, horse_race::SimulateRaces(kHorseRaces, kHorseRaceSeed), t.bonusProbability, t.stake);
  if (ctx.memory) PrintMemoryGame(out, *ctx.memory, t.stake, t.bonusProbability);
  PrintDice(out, ctx, t.bonusProbability, t.stake);
  out << Fmt("\nComputed in %.1f ms.\n", millis);
}

json ExactJson(const ReportContext& ctx, const ExactReport& r, double millis) {
  const CaseFigures& t = r.top;
  // The top case's figures become top-level keys and the report's other parts are added around
  // them, so new keys must not reuse a name from FiguresJson.
  json j = FiguresJson(t);
  j["mode"] = "exact";
  j["machine"] = ctx.machineName;
  j["exact"] = true;
  j["case"] = CaseJson(t.playCase);
  j["blankProbability"] = r.blankProbability;
  j["lineRtp"] = r.line.rtp;
  j["milliseconds"] = millis;
  json symbols = json::array();
  for (size_t g = 0; g < ctx.config->symbols.size(); ++g) {
    symbols.push_back({{"index", g},
                       {"name", ctx.config->symbols[g].name},
                       {"frequency", FrequencyName(ctx.config->symbols[g].frequency)},
                       {"role", Role(ctx, static_cast<int>(g))},
                       {"probability", r.symbolProbability[g]}});
  }
  j["symbols"] = symbols;
  json rules = json::array();
  for (const RuleOdds& o : r.line.rules) {
    rules.push_back({{"rule", PayRuleName(o.rule)},
                     {"wilds", o.wilds},
                     {"pay", o.pay},
                     {"probability", o.probability},
                     {"rtpShare", o.share}});
  }
  j["payRules"] = rules;
  j["features"] = FeaturesJson(ctx, r);
  j["totalRtp"] = r.features.totalReturn;
  j["lineHitProbability"] = r.line.hitProbability;
  j["lineBonusProbability"] = r.line.bonusProbability;
  // The rows are flattened into one array, since each entry carries its own lines and bet level.
  json table = json::array();
  for (const auto& row : r.table) {
    for (const CaseFigures& f : row) table.push_back(FiguresJson(f));
  }
  j["byLinesAndBetLevel"] = table;
  // Only the return is listed, and the position in the array is the bet level.
  json dbl = json::array(), tpl = json::array();
  for (const CaseFigures& f : r.doubleByLevel) dbl.push_back(f.rtp);
  for (const CaseFigures& f : r.tripleByLevel) tpl.push_back(f.rtp);
  j["boosts"] = {{"doubleRtpByBetLevel", dbl},
                 {"tripleRtpByBetLevel", tpl},
                 {"moreBonus",
                  {{"rtp", r.moreBonusRtp},
                   {"bonusProbability", r.moreBonusBonusProbability},
                   {"bonusSymbolProbability", r.moreBonusSymbolProbability}}}};
  j["wheel"] = WheelJson();
  // Runs the races again with the same count and seed as the text report, so both forms give the
  // same race figures.
  j["horseRace"] = HorseRaceJson(horse_race::SimulateRaces(kHorseRaces, kHorseRaceSeed), t.bonusProbability, t.stake);
  if (ctx.memory) j["memoryGame"] = MemoryGameJson(*ctx.memory, t.stake, t.bonusProbability);
  j["dice"] = DiceJson(t.bonusProbability, t.stake);
  return j;
}

// Sets simulated figures beside exact ones where the exact model applies. sim.exact and
// sim.features may be null, and each use below tests the one it needs; without them the exact
// column stays empty.
void PrintSimulation(std::ostream& out, const ReportContext& ctx, const SimContext& sim) {
  const SimFigures& f = sim.figures;
  const SimRun& run = *sim.run;
  out << "Slot math of " << ctx.machineName << " (simulation)\n\n";
  PrintMachine(out, ctx);
  if (!sim.exact) {
    out << "  The exact model does not apply: " << sim.why << ".\n"
        << "  The figures below are simulated, following the carried-over row from spin to spin.\n";
  }
  out << "\n" << CaseText(ctx.selected) << "\n";
  out << Fmt("  %s spins, %d thread%s, seed %llu, %s sampler\n", Grouped(f.spins).c_str(), run.threads,
             run.threads == 1 ? "" : "s", static_cast<unsigned long long>(run.seed),
             run.source == "fast" ? "fast" : run.source == "engine" ? "game engine" : "reel-strip");
  out << "\n                               simulated   95 % interval            ";
  out << (sim.exact ? "exact\n" : "\n");
  // Prints a figure that has a confidence interval and, given an exact value, says whether the
  // interval holds it. A 95 % interval misses the true value in about one run of twenty, so a
  // single OUTSIDE is no proof of an error.
  auto row = [&](const char* name, const Interval& i, std::optional<double> exact, int decimals) {
    out << Fmt("  %-28s %10s   %9s .. %-9s", name, Pct(i.value, decimals).c_str(), Pct(i.low, decimals).c_str(),
               Pct(i.high, decimals).c_str());
    if (exact) out << Fmt("  %10s  %s", Pct(*exact, decimals).c_str(), i.Contains(*exact) ? "inside" : "OUTSIDE");
    out << "\n";
  };
  // The pointer to member lets one helper pick any figure of the exact case, and gives nullopt
  // when there is no exact case.
  auto exactOf = [&](double CaseFigures::*field) -> std::optional<double> {
    if (!sim.exact) return std::nullopt;
    return sim.exact->*field;
  };
  row("return to player", f.rtp, exactOf(&CaseFigures::rtp), 3);
  row("hit frequency", f.hitFrequency, exactOf(&CaseFigures::hitFrequency), 3);
  row("bonus game starts", f.bonusProbability, exactOf(&CaseFigures::bonusProbability), 4);
  // For figures without an interval. The empty middle cell is padded to 21 characters so the exact
  // column lines up with the rows above.
  auto plain = [&](const char* name, const std::string& value, const std::string& exact) {
    out << Fmt("  %-28s %10s   %-21s  %10s\n", name, value.c_str(), "", exact.c_str());
  };
  plain("pays more than the stake", Pct(f.overStake, 3), sim.exact ? Pct(sim.exact->overStake, 3) : "");
  plain("long spin starts", Pct(f.longSpinProbability, 3), sim.exact ? Pct(sim.exact->longSpinProbability, 3) : "");
  plain("std dev of a spin (bets)", Fmt("%.3f", f.stdDev), sim.exact ? Fmt("%.3f", sim.exact->stdDev) : "");
  plain("volatility index (90 %)", Fmt("%.3f", f.volatilityIndex),
        sim.exact ? Fmt("%.3f", sim.exact->volatilityIndex) : "");
  plain("spins to pin +-0.1 %", Rounded(f.spinsToPin), sim.exact ? Rounded(sim.exact->spinsToPin) : "");
  plain("largest win seen (coins)", Grouped(static_cast<uint64_t>(f.maxWin)),
        sim.exact ? "of " + Grouped(static_cast<uint64_t>(sim.exact->maxWin)) : "");
  if (f.scatters) {
    std::optional<Interval> none;
    row("free spins won", f.freeSpinProbability,
        sim.features ? std::optional<double>(sim.features->freeSpinProbability) : std::nullopt, 4);
    // Award chances are matched to the model's free spin table by index, and the loop stops at the
    // shorter of the two.
    for (size_t i = 0; i < f.awardProbability.size() && i < ctx.model.freeSpins.size(); ++i) {
      const std::string name = Fmt("  award of %d free spins", ctx.model.freeSpins[i].second);
      plain(name.c_str(), Pct(f.awardProbability[i], 4),
            sim.features && i < sim.features->awards.size() ? Pct(sim.features->awards[i].probability, 4) : "");
    }
  } else {
    out << "  free spins: the fast sampler does not see scatters; --strips or --engine-simulate count them\n";
  }
  // The features' figures that follow from the simulated ones.
  const double a = f.scatters ? [&] {
    double mean = 0;
    for (size_t i = 0; i < f.awardProbability.size() && i < ctx.model.freeSpins.size(); ++i) {
      mean += f.awardProbability[i] * ctx.model.freeSpins[i].second;
    }
    return mean;
  }() : (sim.features ? sim.features->freeSpinsPerSpin : 0.0);
  // Free spins can win more free spins, so the total per paid spin is the series a + a^2 + ...,
  // which sums to a / (1 - a): 0.15 gives 0.17647. The series has no finite sum from 1 upwards, so
  // the formula is used only below that.
  const double perPaid = a < 1 ? a / (1 - a) : 0;
  double prizes = 0;
  for (float w : ctx.model.winningAmounts) prizes += w;
  const double meanPrize = ctx.model.winningAmounts.empty() ? 0 : prizes / ctx.model.winningAmounts.size();
  // Free spins start bonus games too, hence the factor 1 + perPaid. A bonus chance of 0.01 becomes
  // 0.01 * 1.17647 / 5 = 0.00235 pick bonuses per paid spin.
  const double pick = f.bonusProbability.value * (1 + perPaid) / kRotationGames;
  const double pickPay = kPicksPerBonus * meanPrize * ctx.selected.Bet();
  // Free spins win at the same rate but cost no stake, so they scale up the line return, while the
  // pick bonus is converted from coins to total bets. A line return of 0.8 grows to 0.94118; a
  // pick bonus of 300 coins on a stake of 30 adds 0.00235 * 10 = 0.02353. Together they make
  // 96.471 %.
  const double total = f.rtp.value * (1 + perPaid) + pick * pickPay / ctx.selected.Stake();
  plain("pick bonus per paid spin", Pct(pick, 4), sim.features ? Pct(sim.features->pickBonusPerPaidSpin, 4) : "");
  plain("pick bonus pay (coins)", Fmt("%.1f", pickPay), sim.features ? Fmt("%.1f", sim.features->pickBonusPay) : "");
  plain("total return of the machine", Pct(total, 3), sim.features ? Pct(sim.features->totalReturn, 3) : "");
  out << "  Win sizes (line pay against the total bet)\n";
  for (int k = 0; k < kWinSizes; ++k) {
    const std::string name = std::string("  ") + kWinSizeNames[k];
    plain(name.c_str(), Pct(f.winSizes[k], 3), sim.features ? Pct(sim.features->winSizes[k], 3) : "");
  }
  out << "  The mini-games' prizes come from their own scenes and are listed apart.\n";
  // The exact report normally carries the symbol table, so it is worked out here from the
  // frequencies when there is no such report.
  if (!sim.exact) {
    // The chance of each symbol at one position holds either way.
    PrintSymbols(out, ctx, SymbolProbabilities(ctx.model.frequencies), BlankChance());
  }
  out << Fmt("\n  speed: %s spins per second (%s per thread), %.2f s\n", Rounded(f.spinsPerSecond).c_str(),
             Rounded(f.spinsPerSecond / run.threads).c_str(), run.seconds);
  // These accuracy figures belong to the fast sampler and are shown only for a run with
  // independent spins.
  if (sim.fast && !run.dependent) {
    out << Fmt("  sampler: reel-state chances within %.1e of exact; its own line return %.9f %%\n",
               sim.fast->MaxStateError(), 100 * sim.fast->SamplerRtp());
  }
  if (ctx.memory) {
    PrintMemoryGame(out, *ctx.memory, ctx.selected.Stake(),
                    sim.exact ? sim.exact->bonusProbability : sim.figures.bonusProbability.value);
  }
}

// Some keys appear only under a condition, so a reader should test scatter, sampler and memory
// keys for presence. The exact key is always there and is null when the exact model does not
// apply.
json SimulationJson(const ReportContext& ctx, const SimContext& sim) {
  const SimFigures& f = sim.figures;
  const SimRun& run = *sim.run;
  json j;
  j["mode"] = "simulate";
  j["machine"] = ctx.machineName;
  j["case"] = CaseJson(ctx.selected);
  j["source"] = run.source;
  j["spins"] = f.spins;
  j["threads"] = run.threads;
  j["seed"] = run.seed;
  j["seconds"] = run.seconds;
  j["spinsPerSecond"] = f.spinsPerSecond;
  j["rtp"] = f.rtp.value;
  j["ciLow"] = f.rtp.low;
  j["ciHigh"] = f.rtp.high;
  j["hitFrequency"] = f.hitFrequency.value;
  // A braced pair of numbers becomes a two-element array, low end first. The return is the
  // exception, with its limits under ciLow and ciHigh.
  j["hitFrequencyCi"] = {f.hitFrequency.low, f.hitFrequency.high};
  j["bonusProbability"] = f.bonusProbability.value;
  j["bonusProbabilityCi"] = {f.bonusProbability.low, f.bonusProbability.high};
  j["overStakeFrequency"] = f.overStake;
  j["longSpinProbability"] = f.longSpinProbability;
  j["stdDev"] = f.stdDev;
  j["volatilityIndex"] = f.volatilityIndex;
  j["spinsToPin"] = f.spinsToPin;
  j["maxWin"] = f.maxWin;
  json sizes = json::object();
  for (int k = 0; k < kWinSizes; ++k) sizes[kWinSizeNames[k]] = f.winSizes[k];
  j["winSizes"] = sizes;
  // Written only when the run counted scatters, so a missing key is not mistaken for a chance of
  // zero.
  if (f.scatters) {
    j["freeSpinProbability"] = f.freeSpinProbability.value;
    j["freeSpinProbabilityCi"] = {f.freeSpinProbability.low, f.freeSpinProbability.high};
    j["awardProbability"] = f.awardProbability;
  }
  j["exactModel"] = sim.exact != nullptr;
  if (sim.exact) {
    j["exact"] = FiguresJson(*sim.exact);
    // Each flag says whether the exact value lies within the simulated interval, so an occasional
    // false is to be expected from chance alone.
    j["agrees"] = {{"rtp", f.rtp.Contains(sim.exact->rtp)},
                   {"hitFrequency", f.hitFrequency.Contains(sim.exact->hitFrequency)},
                   {"bonusProbability", f.bonusProbability.Contains(sim.exact->bonusProbability)}};
    // Needs both sides: a run that counted scatters and an exact figure to hold it against. The
    // agrees object must already exist, since this adds a key to it.
    if (f.scatters && sim.features) {
      j["agrees"]["freeSpinProbability"] = f.freeSpinProbability.Contains(sim.features->freeSpinProbability);
      j["exactFreeSpinProbability"] = sim.features->freeSpinProbability;
      j["exactTotalRtp"] = sim.features->totalReturn;
    }
  } else {
    j["exact"] = nullptr;
    j["whyNotExact"] = sim.why;
  }
  if (sim.fast && !run.dependent) {
    j["sampler"] = {{"maxStateError", sim.fast->MaxStateError()}, {"rtp", sim.fast->SamplerRtp()}};
  }
  if (ctx.memory) {
    j["memoryGame"] = MemoryGameJson(*ctx.memory, ctx.selected.Stake(),
                                     sim.exact ? sim.exact->bonusProbability : f.bonusProbability.value);
  }
  return j;
}

}  // namespace zen::par
