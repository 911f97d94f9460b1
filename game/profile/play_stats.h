// What the player has played: spins, coins staked and won, the biggest
// single win, bonus games. The profile keeps one record for this run and
// one for all time; the all-time one is part of the saved set and is
// written the moment it changes, so a restart (or a crash) loses nothing.
//
// A stake is what leaves the balance for play: a spin's total bet, or a win
// taken to the card table. A win is what the machine pays: a spin's pay, the
// pick bonus, a mini-game's or the card table's return.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct PlayStats {
  int spins = 0;
  double staked = 0;
  double won = 0;
  double biggestWin = 0;
  int bonusGames = 0;

  void AddSpin(double stake);
  void AddStake(double stake);
  void AddWin(double amount);
  void AddBonusGame();

  bool operator==(const PlayStats&) const = default;
};

// Store keys of the all-time record.
namespace stats_keys {
inline constexpr std::string_view kSpins = "StatsSpins";
inline constexpr std::string_view kStaked = "StatsStaked";
inline constexpr std::string_view kWon = "StatsWon";
inline constexpr std::string_view kBiggestWin = "StatsBiggestWin";
inline constexpr std::string_view kBonusGames = "StatsBonusGames";
}  // namespace stats_keys

// A stored amount of coins (the shortest text of a double): a finite number
// of at least 0, or nothing.
std::optional<double> ParseStoredAmount(std::string_view text);
std::string FormatStoredAmount(double amount);

// The rows the information panel shows, label and value, this run's and
// all time's.
struct StatsRow {
  const char* label;
  std::string session, overall;
};
std::array<StatsRow, 5> StatsRows(const PlayStats& session, const PlayStats& overall);

}  // namespace zen
