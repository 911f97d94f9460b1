// The memory game reached the way a player reaches it: three chests start
// the rotation's memory game, the slot machine hands over, the game is
// played to its end with taps, and COLLECT brings the win into the balance.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/minigames/memory/click_controller.h"
#include "game/minigames/memory/logic.h"
#include "game/minigames/memory/memory_card.h"
#include "game/minigames/memory/shuffle.h"
#include "game/slots/coins_in_flight.h"
#include "game/slots/score_holders.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

TEST(MemoryRotation, FromTheChestsToTheBoardAndBackIntoTheBalance) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->bonusGame = 2;  // the memory game is next in the rotation
  MemoryScore::coins = 999;    // left over: cleared on the way out
  m->tempBonusState = 3;
  m->CallBonus();
  run.Seconds(4.1f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "memorygame_vel");
  EXPECT_EQ(MemoryScore::coins, 0);
  EXPECT_TRUE(run.profile->isMemoryScene);
  EXPECT_FALSE(GameObject::Find("CoinInfo"));  // the top bar makes room for the board

  GameObject* cam = GameObject::Find("Main Camera");
  ASSERT_NE(cam, nullptr);
  auto* shuffle = cam->GetComponent<Memory::Shuffle>();
  auto* logic = cam->GetComponent<Memory::Logic>();
  auto* click = cam->GetComponent<Memory::ClickController>();
  ASSERT_FALSE(shuffle->allMemoryCard.empty());
  // Three cards of the first face, tapped where they are on the screen.
  int turned = 0, value = 0;
  for (const Ref<Memory::MemoryCard>& ref : shuffle->allMemoryCard) {
    Memory::MemoryCard* c = ref.get();
    if (!c || c->cardnumber != 0) continue;
    const Vec3 s = click->ScreenPointOf(*c);
    run.Tap({s.x, run.engine->ScreenSize().y - s.y});
    EXPECT_TRUE(c->selected);
    value = c->cardValue;
    ++turned;
  }
  ASSERT_EQ(turned, 3);
  ASSERT_TRUE(logic->Ended());
  EXPECT_EQ(MemoryScore::coins, static_cast<float>(value));
  EXPECT_TRUE(in_flight::Open(in_flight::kMemoryScore));

  const float before = run.profile->coins;
  run.Seconds(2);
  run.Key(KeyCode::Space);  // COLLECT
  run.Frames(2);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  run.Seconds(10);  // the count-up
  EXPECT_EQ(run.profile->coins, before + static_cast<float>(value));
  EXPECT_FALSE(run.profile->isMemoryScene);
  EXPECT_FALSE(in_flight::Open(in_flight::kMemoryScore));
  EXPECT_TRUE(GameObject::Find("CoinInfo"));
}

}  // namespace
}  // namespace zen::test
