/*
 * Reports the horse race as text or JSON from race statistics that the caller has already
 * simulated. Both forms take the bonus chance, the stake and the rotation length, and go through
 * PerSpin to turn the pay of one visit into coins per spin. Nothing is simulated here; the seed
 * shown is the shared constant, so the caller must have run its races with that same seed for the
 * report to be true.
 */
#include "apps/zen-par/par_horse_race.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace zen::par {

namespace {

template <class... A>
std::string Fmt(const char* format, A... args) {
  // Text beyond 255 characters is cut off by snprintf. Arguments pass through C varargs, so a
  // std::string must be given as c_str().
  char buf[256];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

// Coins per spin the race adds, and that as a share of the spin's stake.
double PerSpin(const horse_race::RaceStats& s, double bonusProbability, int rotation) {
  // Only one bonus game in rotation is this race. With a bonus chance of 0.01, a rotation of 5 and
  // a mean pay of 500 coins, the race adds 0.01 / 5 * 500 = 1 coin a spin.
  return rotation > 0 ? bonusProbability / rotation * s.meanPay_anyHorse : 0;
}

}  // namespace

void PrintHorseRace(std::ostream& out, const horse_race::RaceStats& s, double bonusProbability, double stake,
                    int rotation) {
  using horse_race::kHorses;
  out << "\nHorse race (one game of the bonus rotation; not part of the line return)\n";
  out << Fmt("  stake %.0f coins; the chosen horse pays x10, x5, x2 for the first three places, x1 after\n", s.stake);
  out << Fmt("  pay per visit %.0f coins (%.3f x the stake) with a horse picked at random, std dev %.0f\n",
             s.meanPay_anyHorse, s.meanPay_anyHorse / s.stake, s.stdDevPay);
  // The multipliers 10 + 5 + 2 + 1 + 1 + 1 add up to 20 over six places, whichever horse takes
  // which. A stake of 300 therefore averages 1000 coins.
  out << "  (every race gives out all six places, so a random pick's pay is exact: 20 / 6 x the stake)\n";
  out << Fmt("  simulated races: %lld, seed %llu, the race's own drift and placing rules; %.1f s a race\n",
             static_cast<long long>(s.races), static_cast<unsigned long long>(kHorseRaceSeed), s.meanSeconds);
  out << "  horse   1st       2nd       3rd       pay per visit\n";
  for (int h = 0; h < kHorses; ++h) {
    // With no races the divisor becomes 1, which avoids dividing by zero.
    const double n = s.races > 0 ? static_cast<double>(s.races) : 1;
    out << Fmt("  %5d   %6.2f %%  %6.2f %%  %6.2f %%  %8.0f\n", h + 1, 100 * s.placeCounts[h][0] / n,
               100 * s.placeCounts[h][1] / n, 100 * s.placeCounts[h][2] / n, s.meanPay[h]);
  }
  const double perSpin = PerSpin(s, bonusProbability, rotation);
  out << Fmt("  at the selected case it adds %.2f coins a spin, %.2f %% of the total bet\n", perSpin,
             stake > 0 ? 100 * perSpin / stake : 0.0);
}

nlohmann::json HorseRaceJson(const horse_race::RaceStats& s, double bonusProbability, double stake, int rotation) {
  using horse_race::kHorses;
  nlohmann::json perHorse = nlohmann::json::array();
  for (int h = 0; h < kHorses; ++h) {
    nlohmann::json places = nlohmann::json::array();
    // There are as many places as horses, so each horse gets its full distribution here, while the
    // text table stops at third place.
    for (int p = 0; p < kHorses; ++p)
      places.push_back(s.races > 0 ? static_cast<double>(s.placeCounts[h][p]) / static_cast<double>(s.races) : 0.0);
    perHorse.push_back({{"horse", h + 1}, {"placeProbability", places}, {"payPerVisit", s.meanPay[h]}});
  }
  const double perSpin = PerSpin(s, bonusProbability, rotation);
  return {{"stake", s.stake},
          {"races", s.races},
          {"seed", kHorseRaceSeed},
          {"payPerVisit", s.meanPay_anyHorse},
          {"payStdDev", s.stdDevPay},
          {"meanRaceSeconds", s.meanSeconds},
          {"horses", perHorse},
          {"coinsPerSpin", perSpin},
          {"rtpShare", stake > 0 ? perSpin / stake : 0.0}};
}

}  // namespace zen::par
