/*
 * Adds up play figures in a plain record and turns amounts into text for the store and for
 * display. Amounts pass one check before they reach a sum, so a single bad figure cannot spoil a
 * total.
 */
#include "game/profile/play_stats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/profile/user_data.h"

namespace zen {

namespace {
void AddOne(int& counter) {
  // Stops at the largest int, because overflowing a signed int is undefined.
  if (counter < std::numeric_limits<int>::max()) counter += 1;
}
// Amounts that are not finite and positive add nothing (a refund of 0, a
// damaged figure).
bool Usable(double amount) { return std::isfinite(amount) && amount > 0; }
}  // namespace

// The spin counts even when its stake is zero or unusable.
void PlayStats::AddSpin(double stake) {
  AddOne(spins);
  AddStake(stake);
}

void PlayStats::AddStake(double stake) {
  if (Usable(stake)) staked += stake;
}

void PlayStats::AddWin(double amount) {
  if (!Usable(amount)) return;
  won += amount;
  biggestWin = std::max(biggestWin, amount);
}

void PlayStats::AddBonusGame() { AddOne(bonusGames); }

std::optional<double> ParseStoredAmount(std::string_view text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing stops at the first character it cannot use, so the pointer test is what refuses "12x";
  // "inf" and "nan" do parse, and the finite test refuses them.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

std::string FormatStoredAmount(double amount) {
  char buf[40];
  // Writes the shortest text that reads back as the same double, with no terminator, hence the
  // length from r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, amount);
  return std::string(buf, r.ptr);
}

std::array<StatsRow, 5> StatsRows(const PlayStats& s, const PlayStats& o) {
  return {{
      {"SPINS", std::to_string(s.spins), std::to_string(o.spins)},
      {"TOTAL STAKED", FormatF0(s.staked), FormatF0(o.staked)},
      {"TOTAL WON", FormatF0(s.won), FormatF0(o.won)},
      {"BIGGEST WIN", FormatF0(s.biggestWin), FormatF0(o.biggestWin)},
      {"BONUS GAMES", std::to_string(s.bonusGames), std::to_string(o.bonusGames)},
  }};
}

}  // namespace zen
