// From the slot machine's bonus rotation to the dice game and back: the
// machine opens "demoDice", the dice are thrown and rest, and the win is
// counted up into the player's coins on the machine.
#include <gtest/gtest.h>

#include "game/minigames/dice/app_demo.h"
#include "game/minigames/dice/dice.h"
#include "game/minigames/dice/dice_scene.h"
#include "game/profile/user_data.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

TEST(DiceRotation, TheMachineOpensTheDiceAndCountsTheWinIn) {
  Dice::ResetRun();
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->bonusGame = 3;  // the dice game is next in the rotation
  const float before = run.profile->coins;
  m->tempBonusState = 3;
  m->CallBonus();
  run.Seconds(4.1f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), kDiceScene);
  EXPECT_TRUE(run.profile->isMemoryScene);
  EXPECT_EQ(MemoryScore::coins, 0);

  Ref<AppDemo> app = FindObjectOfType<AppDemo>();
  ASSERT_TRUE(app);
  run.Frames(1);
  run.Tap({240, 400});
  int frames = 0;
  while (!app->Settled() && frames++ < 60 * 12) run.Frames(1);
  ASSERT_TRUE(app->Settled());
  const int total = Dice::Value("");
  EXPECT_GE(total, 2000);
  run.Frames(2);
  run.Tap(dice::kCollectButton.center());
  run.Frames(2);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  run.Seconds(10);
  EXPECT_FLOAT_EQ(run.profile->coins, before + static_cast<float>(total));
  EXPECT_FALSE(run.profile->isMemoryScene || run.profile->inBonusGame);
  Dice::ResetRun();
}

}  // namespace
}  // namespace zen::test
