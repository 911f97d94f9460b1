// A win carried from the slot machine into the card game and back: the
// stake leaves the balance, the table starts with it, a right guess doubles
// it, and collect brings the doubled amount home to the machine.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <optional>

#include "engine/core/scene_manager.h"
#include "game/minigames/cards/card_game.h"
#include "game/slots/coins_in_flight.h"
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

// A process killed right after a winning guess, then started again: the new
// slot machine pays the doubled stake, and only once. The killed process is
// a fresh copy of this test binary (the thread-safe death test style).
TEST(CardHandOffDeathTest, AKillAfterAWinningGuessPaysTheDoubledStakeOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* kFolder = "ZEN_CARD_HAND_OFF_DATA";
  std::optional<TempDir> made;
  if (!getenv(kFolder)) setenv(kFolder, made.emplace().path().c_str(), 1);
  const std::filesystem::path dir = getenv(kFolder);
  EXPECT_EXIT(
      {
        SlotRun run(dir);
        TestSlots* m = run.Load();
        m->forcedFace = FaceWith({1, 1, 1});  // 10
        run.TapButton(F::Spin);
        run.RunUntilIdle();
        run.Frames(180);
        run.TapButton(F::PayTable);
        auto* game = FindObjectOfType<CardGame>();
        if (!game) _exit(3);
        game->Deck->Reset();
        game->m_state = GameState::Started;
        game->OnButton("black");  // Club K: the stake doubles to 20
        raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  unsetenv(kFolder);

  float balance = 0;
  {
    PrefsStore store(dir / "prefs.sqlite");
    balance = store.GetFloat(profile_keys::kCoins);
    EXPECT_FLOAT_EQ(store.GetFloat(in_flight::kBetScore), 20) << "the decided amount beside the balance";
  }
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    SlotRun run(dir);
    run.Load();
    run.Frames(300);
    EXPECT_FLOAT_EQ(run.profile->coins, balance + 20);
    run.engine->Quit();
  }
}

}  // namespace
}  // namespace zen::test
