// zen-par's lines on the memory game: what one visit pays, as a range and as
// the mean of a player who turns cards at random, next to the stake.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "game/minigames/memory/memory_rules.h"

namespace zen::par {

struct MemoryBoard {
  std::string name;  // the board file as shown to the user
  memory::MemoryConfig config;
};

// `bonusProbability` is a spin's chance to start a bonus game; the memory
// game is one of `rotation` games the bonus rotation takes in turn.
void PrintMemoryGame(std::ostream& out, const MemoryBoard& board, double stake, double bonusProbability,
                     int rotation = 5);
nlohmann::json MemoryGameJson(const MemoryBoard& board, double stake, double bonusProbability, int rotation = 5);

}  // namespace zen::par
