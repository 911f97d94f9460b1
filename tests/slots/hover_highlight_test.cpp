// Buttons under the mouse: the machine's buttons and the panels' light up
// while a mouse pointer rests on them and they take presses; a touch leaves
// nothing lit.
#include <gtest/gtest.h>

#include "game/effects/hover_highlight.h"
#include "tests/engine/test_support.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

struct HoverRun : SlotRun {
  void Move(Vec2 to) {
    engine->input().Push({InputEvent::Type::PointerMove, to});
    Frames(1);
  }
  HoverHighlight* Of(F type) {
    return machine->buttonInfo[machine->ButtonIndex(type)].sprite->GetComponent<HoverHighlight>();
  }
};

TEST(HoverHighlight, FollowsTheMouseFromButtonToButton) {
  HoverRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m);
  m->RateUsPanel->SetActive(false);
  for (const ButtonInfo& b : m->buttonInfo) ASSERT_TRUE(b.sprite->GetComponent<HoverHighlight>()) << b.sprite->name;
  HoverHighlight* spin = run.Of(F::Spin);
  HoverHighlight* max = run.Of(F::MaxBet);
  EXPECT_FALSE(spin->Lit());
  run.Move(run.ScreenPointOf(*m->buttonInfo[m->ButtonIndex(F::Spin)].sprite));
  EXPECT_TRUE(spin->Lit());
  EXPECT_FALSE(max->Lit());
  const GameObject* overlay = m->buttonInfo[m->ButtonIndex(F::Spin)].sprite->FindChild("Hover");
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->GetComponent<SpriteRenderer>()->Visible());
  run.Move(run.ScreenPointOf(*m->buttonInfo[m->ButtonIndex(F::MaxBet)].sprite));
  EXPECT_FALSE(spin->Lit());
  EXPECT_TRUE(max->Lit());
  EXPECT_FALSE(overlay->GetComponent<SpriteRenderer>()->Visible());
  run.Move({240, 450});  // over the reels: no button
  EXPECT_FALSE(max->Lit());
}

TEST(HoverHighlight, APanelHoldsTheMachinesButtonsAndLightsItsOwn) {
  HoverRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m);
  m->RateUsPanel->SetActive(false);
  run.Key(KeyCode::Escape);  // the quit question
  ASSERT_TRUE(m->QuitPanel->ActiveSelf());
  GameObject* yes = GameObject::Find("YesQuit");
  ASSERT_TRUE(yes);
  run.Move(run.ScreenPointOf(*yes));
  ASSERT_TRUE(yes->GetComponent<HoverHighlight>());
  EXPECT_TRUE(yes->GetComponent<HoverHighlight>()->Lit());
  // The spin button under the panel's dim shows nothing while the question holds it.
  run.Move(run.ScreenPointOf(*m->buttonInfo[m->ButtonIndex(F::Spin)].sprite));
  EXPECT_FALSE(run.Of(F::Spin)->Lit());
  EXPECT_FALSE(yes->GetComponent<HoverHighlight>()->Lit());
  run.Key(KeyCode::N);
  run.Seconds(0.6f);
  run.Frames(1);
  EXPECT_TRUE(run.Of(F::Spin)->Lit());
}

TEST(HoverHighlight, ATouchLeavesNothingLit) {
  HoverRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m);
  m->RateUsPanel->SetActive(false);
  const Vec2 bet = run.ScreenPointOf(*m->buttonInfo[m->ButtonIndex(F::IncreaseBet)].sprite);
  run.Move(bet);
  EXPECT_TRUE(run.Of(F::IncreaseBet)->Lit());
  run.engine->input().Push({InputEvent::Type::TouchDown, bet, 0});
  run.Frames(1);
  run.engine->input().Push({InputEvent::Type::TouchUp, bet, 0});
  run.Frames(2);
  EXPECT_FALSE(run.Of(F::IncreaseBet)->Lit());
  // Taps without a mouse (a script's tap, a touch screen) light nothing either.
  run.Tap(bet);
  EXPECT_FALSE(run.Of(F::IncreaseBet)->Lit());
}

}  // namespace
}  // namespace zen::test
