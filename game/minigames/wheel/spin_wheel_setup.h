// The wheel's configuration: the reward table of its 16 segments, the theme
// it starts in, the spin speed, the cost of a paid turn and which turns are
// offered. Designers keep it in data/wheel.json; the game finds it as the
// resource "FortuneWheelSetup". A missing or bad file leaves the defaults
// (16 empty rewards, a turn cost of 300, no turn kinds, speed 0) and says
// why in the log, naming the file, the field and the reason.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "game/minigames/wheel/wheel_rules.h"

namespace zen::Vantrel {

enum class WheelTheme { Theme1 = 0, Theme2 = 1, Theme3 = 2, Theme4 = 3, Theme5 = 4 };
inline constexpr int kWheelThemeCount = 5;

struct RewardItem {
  SpritePtr rewardSprite;
  int rewardQuantity = 0;
  RewardType rewardType = RewardType::Coin;
};

class SpinWheelSetup {
 public:
  static constexpr const char* kResourceName = "FortuneWheelSetup";

  std::vector<RewardItem> rewarItem = std::vector<RewardItem>(kWheelSegmentCount);
  WheelTheme theme = WheelTheme::Theme1;
  int speed = 0;
  int spinDurationMin = 0;
  int spinDurationMax = 0;
  int spinTurnCost = 300;
  bool freeTurn = false;
  bool paidTurn = false;

  // The resource "FortuneWheelSetup"; when there is none (or it is of
  // another type) a new record with the defaults, kept in its place for the
  // rest of the run.
  static SpinWheelSetup& Instance();

  std::vector<WheelReward> Rewards() const;
};

struct WheelSetupResult {
  SpinWheelSetup setup;               // the file's values, or the defaults on any error
  std::vector<std::string> spritePaths;  // per reward, the picture named in the file
  std::vector<std::string> errors;    // "file: field: reason"
  bool ok() const { return errors.empty(); }
};

// `fileName` is what errors start with. Pictures are looked up in `sprites`
// when given; without it only the names are kept.
WheelSetupResult ParseWheelSetup(std::string_view text, const std::string& fileName,
                                 const ResourceRegistry* sprites = nullptr);
WheelSetupResult LoadWheelSetup(const std::filesystem::path& path, const ResourceRegistry* sprites = nullptr);

// The shipped file in the game's data folder.
std::filesystem::path WheelSetupPath();
// Reads the file, logs its errors and registers the result (the defaults on
// error) as "FortuneWheelSetup" unless that resource is there already.
void InstallWheelSetup(ResourceRegistry& registry, const std::filesystem::path& path);

}  // namespace zen::Vantrel
