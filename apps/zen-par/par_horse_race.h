// zen-par's horse race lines: the race's pay per visit, from its
// multipliers and a simulation of its own race rules, and its share of the
// machine's return at the selected case.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>

#include "game/minigames/horse_race/race_sim.h"

namespace zen::par {

inline constexpr int64_t kHorseRaces = 20000;
inline constexpr uint64_t kHorseRaceSeed = 1;

// `bonusProbability` is the chance a spin starts a bonus game, `stake` the
// spin's total bet; the race is one game in a rotation of `rotation`.
void PrintHorseRace(std::ostream& out, const horse_race::RaceStats& stats, double bonusProbability, double stake,
                    int rotation = 5);
nlohmann::json HorseRaceJson(const horse_race::RaceStats& stats, double bonusProbability, double stake,
                             int rotation = 5);

}  // namespace zen::par
