// The slot machine's designer-editable data (data/machine.json): the symbol
// table, reel lengths, paylines and pick-bonus prizes, loaded and checked with
// errors that name the file, the field and the reason.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/slots/pay_rules.h"
#include "game/slots/slot_enums.h"

namespace zen {

// The pick bonus's room holds this many chests; the machine file needs a
// prize for each.
inline constexpr int kPickBonusChests = 6;
// Picks the pick bonus gives, whatever starts it.
inline constexpr int kPickBonusPicks = 3;

struct MachineSymbol {
  std::string name;
  IconType type = IconType::Normal;
  Frequency frequency = Frequency::MostCommon;
  std::string about;   // what the symbol is for; designers' text, not read by the game
};

struct MachineLine {
  slots::LineRows rows{};                 // per reel a SlotRow value (0 top .. 2 bottom)
  std::array<float, 4> color{1, 1, 1, 1}; // RGBA, 0..1
  std::array<float, 3> box{};             // world position of the line's numbered box
};

struct MachineConfig {
  std::vector<MachineSymbol> symbols;
  int iconsPerReel = 10;
  int iconsPerReelDifference = 3;
  float iconSize = 1;
  int reboundAmount = 1;
  int reboundSpeed = 10;
  int maxBet = 3;
  PayoutOrder payoutOrder = PayoutOrder::fromLeft;
  std::vector<MachineLine> lines;
  std::vector<float> winningAmounts;   // pick-bonus base prizes, scaled by the bet
  // Free spins won by scatters anywhere on the face: (count, spins), by
  // count; the largest count reached pays.
  std::vector<std::pair<int, int>> freeSpins;

  // The first Bonus symbol, 0 when there is none (as the machine does).
  int BonusIconID() const;
  std::vector<Frequency> Frequencies() const;
  std::vector<slots::LineRows> LineRows() const;
};

struct MachineConfigResult {
  std::optional<MachineConfig> config;   // set when there are no errors
  std::vector<std::string> errors;       // "file: field: reason"
  std::vector<std::string> warnings;     // legal but probably not meant
  bool ok() const { return config.has_value(); }
};

// `fileName` is the name errors start with.
MachineConfigResult ParseMachineConfig(std::string_view text, const std::string& fileName);
MachineConfigResult LoadMachineConfig(const std::filesystem::path& path);
// How a path is shown in messages: relative to the working folder when it lies below it.
std::string DisplayPath(const std::filesystem::path& path);

// The shipped machine in the source data folder.
std::filesystem::path DefaultMachineConfigPath();

const char* IconTypeName(IconType t);
const char* FrequencyName(Frequency f);
const char* SlotRowName(int row);

}  // namespace zen
