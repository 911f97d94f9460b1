// The effects at work: the slot machine's buttons shine and click, lights
// strobe and sparks fly round the big-win banner, and every scene's widget
// buttons click.
#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/click_sounds.h"
#include "game/effects/lifetime.h"
#include "game/effects/shining_item.h"
#include "game/effects/strobe_light.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

// Which of the banner's strobes are lit, as a bit pattern.
unsigned LitPattern(const GameObject& banner) {
  unsigned bits = 0, i = 0;
  for (Light* l : banner.GetComponentsInChildren<Light>(true)) bits |= (l->IsLit() ? 1u : 0u) << i++;
  return bits;
}

// Forces a big win on line 0 as the last reel stops.
void BigWin(SlotRun& run, TestSlots* m) {
  m->linesInfo.lineInfo[0].winningValue = 100;
  m->linesInfo.lineInfo[0].winner = true;
  m->spinning = true;
  m->StopReel(2);
  run.Frames(1);
}

TEST(SlotEffects, LightsStrobeRoundTheBigWinBannerEveryTimeItShows) {
  SlotRun run;
  TestSlots* m = run.Load();
  GameObject& banner = *m->bigWin;
  ASSERT_GE(banner.GetComponentsInChildren<StrobeLight>(true).size(), 8u);
  EXPECT_EQ(LitPattern(banner), 0u);  // hidden: dark
  for (int round = 0; round < 2; ++round) {
    BigWin(run, m);
    ASSERT_TRUE(banner.ActiveSelf()) << "round " << round;
    std::set<unsigned> patterns;
    for (int i = 0; i < 60; ++i) {
      patterns.insert(LitPattern(banner));
      run.Frames(1);
    }
    // All dark at first, then the two halves of the ring in turn and together.
    EXPECT_TRUE(patterns.count(0)) << "round " << round;
    EXPECT_GE(patterns.size(), 3u) << "round " << round;
    run.Frames(200);
    ASSERT_FALSE(banner.ActiveSelf());
    EXPECT_EQ(LitPattern(banner), 0u);
  }
}

TEST(SlotEffects, SparksFlyFromTheBannerAndCleanUpAfterThemselves) {
  SlotRun run;
  TestSlots* m = run.Load();
  EXPECT_TRUE(FindObjectsOfType<DestroyParticle>().empty());
  BigWin(run, m);
  run.Frames(2);
  std::vector<DestroyParticle*> bursts = FindObjectsOfType<DestroyParticle>();
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_GT(bursts[0]->GetComponent<ParticleSystem>()->ParticleCount(), 10);
  run.Frames(90);
  EXPECT_TRUE(FindObjectsOfType<DestroyParticle>().empty());
}

TEST(SlotEffects, TheMainButtonsAndTheCollectBonusButtonShine) {
  SlotRun run;
  TestSlots* m = run.Load();
  std::vector<std::string> shining;
  for (const ButtonInfo& b : m->buttonInfo)
    if (b.sprite->GetComponent<ShiningItem>()) shining.push_back(b.sprite->name);
  EXPECT_EQ(shining, (std::vector<std::string>{"SpinButton", "MaxBetButton", "CollectBonusButton"}));
  SpriteRenderer* spin = m->buttonInfo[m->ButtonIndex(F::Spin)].sprite->GetComponent<SpriteRenderer>();
  EXPECT_EQ(spin->material->GetFloat("_Width"), 0);
  run.Frames(60 * 10 + 30);  // a little past ten seconds: half way through the sweep
  EXPECT_FLOAT_EQ(spin->material->GetFloat("_Width"), 0.2f);
  EXPECT_GT(spin->material->GetFloat("_TimeController"), 0.3f);
  EXPECT_LT(spin->material->GetFloat("_TimeController"), 0.7f);
}

TEST(SlotEffects, AMachineButtonClicksWhenPressed) {
  SlotRun run;
  TestSlots* m = run.Load();
  AudioSource* click = GameObject::Find("ButtonClickSound")->GetComponent<AudioSource>();
  ASSERT_TRUE(click->clip);
  for (F type : {F::IncreaseBet, F::Spin}) {
    click->Stop();
    const int i = m->ButtonIndex(type);
    run.engine->input().Push({InputEvent::Type::PointerDown, run.ScreenPointOf(*m->buttonInfo[i].sprite)});
    run.Frames(1);
    EXPECT_TRUE(click->IsPlaying()) << m->buttonInfo[i].sprite->name;
    run.engine->input().Push({InputEvent::Type::PointerUp, run.ScreenPointOf(*m->buttonInfo[i].sprite)});
    run.Frames(1);
  }
  // A press beside the buttons is silent.
  click->Stop();
  run.Tap({240, 300});
  EXPECT_FALSE(click->IsPlaying());
}

TEST(SceneEffects, WidgetButtonsClickInTheScenesOfTheGame) {
  GameRun run;
  ASSERT_TRUE(run.engine->LoadSceneNow("GDPR"));
  run.Frames(1);
  GameObject* sounds = GameObject::Find(kClickSoundsObject);
  ASSERT_TRUE(sounds);
  AudioSource* click = sounds->GetComponent<AudioSource>();
  ASSERT_TRUE(click->clip);
  EXPECT_FALSE(click->IsPlaying());
  GameObject* yes = GameObject::Find("Canvas/MainPanel/YesButton");
  ASSERT_TRUE(yes);
  const Vec2 at = yes->GetComponent<RectTransform>()->ScreenRect().center();
  Input::Push({InputEvent::Type::PointerDown, at});
  run.Frames(1);
  Input::Push({InputEvent::Type::PointerUp, at});
  run.Frames(1);
  EXPECT_TRUE(click->IsPlaying());
  // The close button was hidden while the scene was built; it clicks too.
  click->Stop();
  GameObject* close = GameObject::Find("Canvas/ThanksPanel/CloseButton");
  ASSERT_TRUE(close);
  close->GetComponent<Button>()->Press();
  EXPECT_TRUE(click->IsPlaying());
}

TEST(SceneEffects, EveryRegisteredSceneGetsItsClickSounds) {
  GameRun run;
  for (const std::string& name : run.engine->scenes().Names()) {
    if (name == "Startup" || name == "Pellumar") continue;  // they move on at once
    ASSERT_TRUE(run.engine->LoadSceneNow(name)) << name;
    EXPECT_EQ(FindObjectsOfType<Audio>().size(), 1u) << name;
  }
}

}  // namespace
}  // namespace zen::test
