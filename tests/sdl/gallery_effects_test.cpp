// The Gallery's effects page: reached from the Gallery and back, every
// effect on it, the light's sliders lighting the stage, the collector taking
// its coins, and both kinds of click sound (drawn offscreen where it counts).
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "engine/ui/button.h"
#include "game/effects/click_sounds.h"
#include "game/effects/lifetime.h"
#include "game/effects/light_control.h"
#include "game/effects/random_look.h"
#include "game/effects/scene_tweaks.h"
#include "game/effects/shining_item.h"
#include "game/effects/strobe_light.h"
#include "game/scenes/gallery.h"
#include "game/scenes/gallery_effects.h"
#include "game/scenes/register_scenes.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

class EffectsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPresentation(engine);
    InstallGame(engine);
    ASSERT_TRUE(engine.LoadSceneNow(kGalleryEffectsScene));
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  void Press(Vec2 p) {
    engine.input().Push({InputEvent::Type::PointerDown, p});
    Frames(1);
  }
  void Release(Vec2 p) {
    engine.input().Push({InputEvent::Type::PointerUp, p});
    Frames(1);
  }
  float Blue(Rect r) {
    EXPECT_TRUE(offscreen.Render(engine));
    return offscreen.MeanColor(r).b;
  }

  HeadlessBackend backend;
  Engine engine{QuietOptions()};
  OffscreenRenderer offscreen{backend.Fonts()};
};

// Shown or hidden (the popup hides itself between its showings).
template <class T>
size_t Count() {
  size_t n = 0;
  World::Get().ForEachObject([&](GameObject& g) { n += g.GetComponents<T>().size(); });
  return n;
}

TEST_F(EffectsPage, ShowsEveryEffect) {
  Frames(60);  // a burst is in the air by now
  struct Row {
    const char* name;
    size_t found;
  } rows[] = {{"ShiningItem", Count<ShiningItem>()},       {"StrobeLight", Count<StrobeLight>()},
              {"LightControl", Count<LightControl>()},     {"RandomLook", Count<RandomLook>()},
              {"DelayDestroy", Count<DelayDestroy>()},     {"DestroyParticle", Count<DestroyParticle>()},
              {"Pickup", Count<Pickup>()},                 {"AnimExit", Count<AnimExit>()},
              {"ChangeSortingOrder", Count<ChangeSortingOrder>()}, {"camera", Count<camera>()},
              {"ButtonClick", Count<ButtonClick>()},       {"Audio", Count<Audio>()}};
  for (const Row& r : rows) {
    EXPECT_GE(r.found, 1u) << r.name;
    // Each one has its label on the page.
    bool labelled = false;
    for (TextLabel* t : FindObjectsOfType<TextLabel>()) labelled = labelled || t->text == r.name;
    EXPECT_TRUE(labelled) << r.name;
  }
  EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), camera::kAspect);
}

TEST_F(EffectsPage, TheColourSliderTurnsTheStageSpotBlue) {
  const Rect stage{EffectsLayout::kTitle.x - 20, 120, 40, 20};  // under the spot, below the chest
  const float before = Blue(stage);
  const Rect slider = LightControl::kColorSlider;
  Press({slider.x + 2, slider.center().y});
  Release({slider.xMax() - 22, slider.center().y});  // about 4: blue
  Frames(1);
  EXPECT_GT(FindObjectOfType<LightControl>()->light_color, 3.5f);
  EXPECT_GT(Blue(stage), before + 0.08f);
}

TEST_F(EffectsPage, TheCollectorTakesItsCoinsAndTheyComeBack) {
  EffectsShow* show = FindObjectOfType<EffectsShow>();
  ASSERT_TRUE(show);
  EXPECT_EQ(Count<Pickup>(), 3u);
  Frames(120);  // two seconds: the last coin is not reached yet
  EXPECT_EQ(Count<Pickup>(), 1u);
  Frames(50);
  EXPECT_EQ(Count<Pickup>(), 0u);
  Frames(20);  // past the end of the track: laid out again, the collector back at the start
  EXPECT_EQ(Count<Pickup>(), 3u);
}

TEST_F(EffectsPage, BothKindsOfButtonClick) {
  AudioSource* speaker = GameObject::Find("ClickSpeaker")->GetComponent<AudioSource>();
  Press(EffectsLayout::kClickSprite);
  EXPECT_TRUE(speaker->IsPlaying());
  Release(EffectsLayout::kClickSprite);
  AudioSource* widgetClick = GameObject::Find(kClickSoundsObject)->GetComponent<AudioSource>();
  EXPECT_FALSE(widgetClick->IsPlaying());
  Press(EffectsLayout::kAudioButton.center());
  Release(EffectsLayout::kAudioButton.center());
  EXPECT_TRUE(widgetClick->IsPlaying());
}

TEST_F(EffectsPage, IsReachedFromTheGalleryAndGoesBack) {
  ASSERT_TRUE(engine.LoadSceneNow(kGalleryScene));
  Frames(2);
  Press(GalleryLayout::kEffectsButton.center());
  Release(GalleryLayout::kEffectsButton.center());
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), kGalleryEffectsScene);
  Press(EffectsLayout::kBackButton.center());
  Release(EffectsLayout::kBackButton.center());
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), kGalleryScene);
}

}  // namespace
}  // namespace zen::test
