// The exact slot math of a machine: the probability of every outcome and what
// it returns, computed from the reel draw and the pay rules, not sampled.
//
// With strips of six or more positions a spin's face is nine fresh draws plus
// one blank choice per reel, so spins are independent and every figure is a
// sum over per-reel outcomes. The draws are taken on zen::Rng's own grid
// (Value() has 2^24 steps), so the figures are those of the code that runs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/slots/machine_config.h"
#include "game/slots/pay_rules.h"
#include "game/slots/slot_enums.h"

namespace zen::slots {

// Coins per line at bet levels 0, 1 and 2.
inline constexpr std::array<float, 3> kBetAmounts{1, 2, 3};

// What the math needs of a machine.
struct MachineModel {
  std::vector<Frequency> frequencies;   // the symbol table's weight classes
  int bonusIconID = 0;
  int iconsPerReel = 10;
  int iconsPerReelDifference = 3;
  int maxBet = 3;
  std::vector<LineRows> lines;
  // The features around the lines.
  int scatterIconID = -1;                      // -1: no scatter symbol
  std::vector<std::pair<int, int>> freeSpins;  // scatter count -> free spins
  std::vector<float> winningAmounts;           // pick-bonus base prizes

  static MachineModel From(const MachineConfig& config);
  // The same machine while the more-bonus boost runs: the bonus symbol in the
  // most common class.
  MachineModel WithMoreBonus() const;
};

// The situation a figure is for: lines in play, bet level and boosts.
struct PlayCase {
  int lines = 0;
  int betLevel = 0;
  bool doublePayout = false;
  bool triplePayout = false;
  bool moreBonus = false;

  float Bet() const { return kBetAmounts[betLevel]; }
  double Stake() const { return lines * static_cast<double>(Bet()); }
  int PayMultiplier() const { return (doublePayout ? 2 : 1) * (triplePayout ? 3 : 1); }
};

// ---- the draws on the generator's grid -------------------------------------

// Value() for the 24-bit draw k, exactly as zen::Rng computes it.
inline float GridValue(uint32_t k) { return static_cast<float>(k) * (1.0f / 16777215.0f); }
inline constexpr uint32_t kGridSize = 1u << 24;

// How many of the 2^24 Value() results fall below t.
uint32_t GridCountBelow(float t);
// Chance that a drawn symbol of this class is kept.
double AcceptChance(Frequency f);
// How many of the 2^24 blank draws make a blank stop, and the chance.
uint32_t BlankGridCount();
double BlankChance();
// Chance of each symbol at one strip position (the last entry gets 0).
std::vector<double> SymbolProbabilities(std::span<const Frequency> table);

// ---- what a row shows, as far as the rules can tell -------------------------

// The first six classes are all the pay rules distinguish; Bonus pays like
// Other and only matters for the bonus and long-spin checks. A blank-stopped
// reel shows Other on every row.
enum RowClass : int {
  kOther = 0,
  kBarClass = 1,
  kDoubleBarClass = 2,
  kTripleBarClass = 3,
  kSevenClass = 4,
  kWildClass = 5,
  kBonusClass = 6,
};
inline constexpr int kPayClasses = 6;
inline constexpr int kRowClasses = 7;

RowClass ClassOf(int symbol, int bonusIconID);
// A symbol value the pay rules read as this class.
float ClassValue(int rowClass, int bonusIconID);
// Chance of each class at one position of a reel that is not blank-stopped.
std::array<double, kRowClasses> RowClassProbabilities(const MachineModel& m);

// Whether every visible symbol is a fresh draw; otherwise `why` says which
// reel carries a row over from the previous spin.
bool ExactModelApplies(const MachineModel& m, std::string* why = nullptr);

// ---- one line ---------------------------------------------------------------

struct RuleOdds {
  PayRule rule = PayRule::None;
  int wilds = 0;
  int pay = 0;              // coins at a 1-coin bet, before boosts
  double probability = 0;   // per line
  double share = 0;         // share of the line return at a 1-coin bet
};

struct LineOdds {
  std::vector<RuleOdds> rules;   // every paying (rule, wilds) pair, best first
  double rtp = 0;                // return per coin bet on one line, 1-coin bet
  double hitProbability = 0;
  double threeWildsProbability = 0;
  double bonusProbability = 0;   // three bonus symbols
  double longSpinProbability = 0;
};

LineOdds ComputeLineOdds(const MachineModel& m);

// ---- whole spins ------------------------------------------------------------

// The pay of one spin (coins, before boosts) for the first `lines` lines.
struct SpinOdds {
  int lines = 0;
  float bet = 1;
  std::vector<double> payProbability;   // index: coins
  double bonusProbability = 0;          // a line in play shows three bonus symbols
  double longSpinProbability = 0;       // a line in play has bonus symbols on reels 0 and 1
};

// For every line count 1..N at one bet amount.
std::vector<SpinOdds> ComputeSpinOdds(const MachineModel& m, float bet);

// Only the bonus and long-spin chances, for every line count (cheap).
void ComputeBonusOdds(const MachineModel& m, std::vector<double>& bonus, std::vector<double>& longSpin);

struct CaseFigures {
  PlayCase playCase;
  double stake = 0;             // total bet in coins
  double rtp = 0;               // line wins / total bet
  double hitFrequency = 0;      // some line pays
  double overStake = 0;         // the spin pays more than the total bet
  double stdDev = 0;            // of one spin's pay, in total bets
  double volatilityIndex = 0;   // 1.645 x stdDev
  double spinsToPin = 0;        // spins that pin the return to +-0.1 % at 95 %
  double bonusProbability = 0;
  double longSpinProbability = 0;
  int64_t maxWin = 0;           // coins
};

inline constexpr double kZ90 = 1.645;
inline constexpr double kZ95 = 1.96;

CaseFigures Figures(const SpinOdds& odds, const PlayCase& c);

// ---- the features: free spins, the pick bonus, the total ------------------------

// Win sizes, by the spin's line pay against its total bet.
inline constexpr int kWinSizes = 6;
inline constexpr const char* kWinSizeNames[kWinSizes] = {"no win", "below 1x", "1x to 5x", "5x to 20x",
                                                         "20x to 100x", "above 100x"};
int WinSizeClass(double payPerStake);

struct FreeSpinAward {
  int scatters = 0;   // this many or more, up to the next entry
  int spins = 0;
  double probability = 0;  // per spin
};

struct FeatureFigures {
  std::array<double, 10> scatterCount{};  // chance of n scatters on the face
  std::vector<FreeSpinAward> awards;
  double freeSpinProbability = 0;   // a spin wins free spins
  double freeSpinsPerSpin = 0;      // the award's mean, per spin played
  double freeSpinsPerPaidSpin = 0;  // with the free spins that free spins win
  double freeSpinsReturn = 0;       // their line wins, per total bet of a paid spin
  // Bonus games from the reels (paid spins and the free spins they bring);
  // the rotation gives every fifth to the pick bonus, the rest to the
  // mini-games.
  double bonusGamesPerPaidSpin = 0;
  double pickBonusPerPaidSpin = 0;
  double miniGamesPerPaidSpin = 0;
  double meanPrize = 0;           // base prize, before the bet
  double pickBonusPay = 0;        // coins of one pick bonus: picks x mean prize x bet
  double pickBonusReturn = 0;     // per total bet of a paid spin
  double totalReturn = 0;         // lines + free spins + pick bonus
  std::array<double, kWinSizes> winSizes{};  // one spin's line pay
};

inline constexpr int kPicksPerBonus = 3;
inline constexpr int kRotationGames = 5;

// `odds` is the selected case's spin distribution (at its bet).
FeatureFigures ComputeFeatures(const MachineModel& m, const PlayCase& c, const SpinOdds& odds, double lineRtp);

// ---- the whole report -------------------------------------------------------

struct ExactReport {
  MachineModel model;
  PlayCase selected;
  std::vector<double> symbolProbability;
  double blankProbability = 0;
  LineOdds line;                       // at a 1-coin bet
  CaseFigures top;                     // the selected case
  // [lines - 1][bet level], no boosts; the selected boosts are in `top`.
  std::vector<std::vector<CaseFigures>> table;
  // The selected lines at each bet level with the double and triple boosts.
  std::vector<CaseFigures> doubleByLevel, tripleByLevel;
  // The selected case while the more-bonus boost runs.
  double moreBonusRtp = 0;
  double moreBonusBonusProbability = 0;
  double moreBonusSymbolProbability = 0;
  FeatureFigures features;             // the selected case
};

// Requires ExactModelApplies(m).
ExactReport BuildExactReport(const MachineModel& m, const PlayCase& selected);

}  // namespace zen::slots
