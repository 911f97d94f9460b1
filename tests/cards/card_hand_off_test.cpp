// A win carried from the slot machine into the card game and back: the
// stake leaves the balance, the table starts with it, a right guess doubles
// it, and collect brings the doubled amount home to the machine.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/minigames/cards/card_game.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

TEST(CardHandOff, AWinGoesToTheTableAndComesBackDoubled) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({1, 1, 1});  // three bars on the middle line: 10
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  run.Frames(180);  // the count-up ends
  ASSERT_TRUE(run.profile->winDoubleBet);
  const float coins = run.profile->coins;
  run.TapButton(F::PayTable);
  EXPECT_FLOAT_EQ(run.profile->coins, coins - 10) << "the stake leaves the balance at once";
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Blackjack");
  auto* game = FindObjectOfType<CardGame>();
  ASSERT_NE(game, nullptr);
  EXPECT_FLOAT_EQ(game->coins, 10);
  EXPECT_EQ(game->WinCoinsText->text, "10");

  // The unshuffled pile deals Club K next: black is right.
  game->Deck->Reset();
  game->m_state = GameState::Started;
  game->OnButton("black");
  EXPECT_FLOAT_EQ(game->coins, 20);
  run.Frames(40);  // the card lands
  game->OnButton("collect");
  run.Frames(1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  run.Frames(300);  // the machine's count-up
  EXPECT_FLOAT_EQ(run.profile->coins, coins + 10);
  EXPECT_FALSE(run.profile->isDoubleWinScene);
}

}  // namespace
}  // namespace zen::test
