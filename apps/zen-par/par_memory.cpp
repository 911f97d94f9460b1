/*
 * Reports what a visit to the memory game pays, as text or as JSON. Both forms get the pay range
 * from the board's face values through memory::VisitPay, then spread the expected pay over all
 * spins with PerSpin. Shares of the bet fall back to 0 when the stake is not positive.
 */
#include "apps/zen-par/par_memory.h"

#include <cstdio>
#include <ostream>

namespace zen::par {

namespace {

std::string Coins(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  std::string digits = buf, out;
  const size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains, but not right after the sign:
    // -123 stays as it is, and -1234567 becomes -1,234,567.
    if (i > sign && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

double PerSpin(double expected, double bonusProbability, int rotation) {
  // A bonus chance of 0.01 in a rotation of 5 and an expected 5000 coins give 0.002 * 5000 = 10
  // coins a spin.
  return rotation > 0 ? bonusProbability / rotation * expected : 0;
}

}  // namespace

void PrintMemoryGame(std::ostream& out, const MemoryBoard& board, double stake, double bonusProbability,
                     int rotation) {
  const memory::PayRange pay = memory::VisitPay(board.config.Values());
  const size_t faces = board.config.faces.size();
  char line[256];
  out << "\nMemory game (one game of the bonus rotation; not part of the line return)\n";
  std::snprintf(line, sizeof line, "  %zu faces of %s, three cards each; the first face turned up three times pays\n",
                faces, board.name.c_str());
  out << line;
  out << "  pay per visit: least " << Coins(pay.least) << ", most " << Coins(pay.most)
      << " coins; turning cards at random pays " << Coins(pay.expected) << " on average";
  std::snprintf(line, sizeof line, " (%.1f total bets)\n", stake > 0 ? pay.expected / stake : 0.0);
  out << line;
  const double perSpin = PerSpin(pay.expected, bonusProbability, rotation);
  std::snprintf(line, sizeof line, "  at the selected case it adds %.2f coins a spin, %.2f %% of the total bet\n", perSpin,
                stake > 0 ? 100 * perSpin / stake : 0.0);
  out << line;
}

// Shares are fractions here, not percentages: 10 coins a spin on a stake of 100 is 0.1, which the
// text report prints as 10.00 %.
nlohmann::json MemoryGameJson(const MemoryBoard& board, double stake, double bonusProbability, int rotation) {
  const memory::PayRange pay = memory::VisitPay(board.config.Values());
  const double perSpin = PerSpin(pay.expected, bonusProbability, rotation);
  return {{"board", board.name},
          {"faces", board.config.faces.size()},
          {"leastPay", pay.least},
          {"mostPay", pay.most},
          {"expectedPay", pay.expected},
          {"expectedPayTotalBets", stake > 0 ? pay.expected / stake : 0.0},
          {"perSpin", perSpin},
          {"rtpShare", stake > 0 ? perSpin / stake : 0.0}};
}

}  // namespace zen::par
