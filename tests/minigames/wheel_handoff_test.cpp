// From the slot machine's bonus rotation to the wheel and back: the wheel
// opens, a turn is played with the keys, and its hand-over arrives in the
// player's coins on the slot machine.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/minigames/wheel/spin_wheel.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "game/minigames/wheel/ui_manager.h"
#include "game/slots/score_holders.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using namespace Vantrel;

TEST(WheelHandOff, TheRotationOpensTheWheelAndItsPrizeComesBackToTheBalance) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->bonusGame = 1;  // the wheel comes next
  WheelScore::coins = 123;     // left from before: cleared on the way out
  m->tempBonusState = 3;
  m->CallBonus();
  run.Seconds(4.2f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "demo");
  EXPECT_EQ(WheelScore::coins, 0);

  SpinWheel* wheel = SpinWheel::Instance();
  UIManager* ui = UIManager::Instance();
  ASSERT_TRUE(wheel && ui);
  run.Key(KeyCode::Space);
  ASSERT_TRUE(wheel->spinning);
  for (int i = 0; i < 11 * 60 && wheel->spinning; ++i) run.Frames(1);
  ASSERT_FALSE(wheel->spinning);
  const RewardItem& r = SpinWheelSetup::Instance().rewarItem[wheel->SelectedReward()];
  const int handOver = r.rewardType == RewardType::Coin ? r.rewardQuantity : 0;
  EXPECT_EQ(WheelScore::coins, handOver);

  const float before = run.profile->coins;
  run.Key(KeyCode::Return);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  run.Seconds(6);
  EXPECT_FLOAT_EQ(run.profile->coins, before + handOver);
  EXPECT_FALSE(run.profile->isWheelScene);
  EXPECT_FALSE(run.profile->inBonusGame);
}

}  // namespace
}  // namespace zen::test
