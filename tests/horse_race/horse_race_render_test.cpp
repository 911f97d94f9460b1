// The race drawn offscreen with the software renderer: the painted horses
// stand on the turf at the start, and on the results board only the
// player's line is drawn in lime.
#include <gtest/gtest.h>

#include "engine/run/presentation.h"
#include "engine/render/camera.h"
#include "engine/sdl/offscreen.h"
#include "game/minigames/horse_race/game.h"
#include "game/minigames/horse_race/horse.h"
#include "game/scenes/horse_race_scene.h"
#include "game/scenes/register_scenes.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

class RaceRender : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(QuietOptions());
    backend_.Attach(*engine_);
    InstallPresentation(*engine_);
    InstallGame(*engine_);
    ASSERT_TRUE(engine_->LoadSceneNow(kHorseRaceScene));
    engine_->Step();
    game_ = FindObjectOfType<horse_race::Game>();
    offscreen_ = std::make_unique<OffscreenRenderer>(backend_.Fonts(), engine_->ScreenSize(), 1);
    ASSERT_TRUE(offscreen_->Ok());
  }
  void TearDown() override {
    offscreen_.reset();
    engine_.reset();
    BetScore::coins = 0;
  }
  Vec2 ScreenOf(Vec3 world) const {
    const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
    return {s.x, engine_->ScreenSize().y - s.y};
  }
  // Pixels in the box that match `test`.
  template <class F>
  int Count(Rect r, F test) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (test(offscreen_->PixelAt(x, y))) ++n;
    return n;
  }

  HeadlessBackend backend_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
  horse_race::Game* game_ = nullptr;
};

TEST_F(RaceRender, HorsesStandOnTheTurfAtTheStart) {
  ASSERT_TRUE(offscreen_->Render(*engine_));
  const auto turf = [](Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; };
  for (const auto& info : game_->HorsesInfo) {
    const Vec2 at = ScreenOf(info.HorseScripts->transform.Position());
    // The hindquarter covers its box (the silks, green for one horse, are
    // further forward); ahead of the horse the turf shows.
    const Rect body{at.x - 21, at.y - 6, 12, 14};
    EXPECT_LT(Count(body, turf), body.width * body.height / 3) << info.HorseScripts->Name;
    EXPECT_GT(Count({at.x + 150, at.y - 10, 30, 20}, turf), 500) << info.HorseScripts->Name;
  }
}

TEST_F(RaceRender, TheMinimapShowsEachHorseAtItsProgressInItsColour) {
  game_->ButtonHorseYellow();
  for (int i = 0; i < 300; ++i) engine_->Step();
  ASSERT_TRUE(offscreen_->Render(*engine_));
  // The 480 x 800 reference frame is the screen here; the markers sit in a
  // group at (2, 2), one row per horse.
  const float s = (800 * 0.075f - 6 - 20) / 6;
  float y = 800 * 0.005f;
  for (const auto& info : game_->HorsesInfo) {
    const horse_race::Horse* h = info.HorseScripts.get();
    ASSERT_LT(h->TrackCompletionPercentage(), 1);
    const float x = 480 * 0.005f + (480 - 2 * 480 * 0.005f - s - 6) * h->TrackCompletionPercentage();
    const Color c = offscreen_->PixelAt(static_cast<int>(2 + x + s / 2), static_cast<int>(2 + y + s / 2));
    // The GUI colour and the background colour both tint the marker.
    const Color want{h->MinimapColor.r * h->MinimapColor.r, h->MinimapColor.g * h->MinimapColor.g,
                     h->MinimapColor.b * h->MinimapColor.b, 1};
    EXPECT_NEAR(c.r, want.r, 0.12f) << h->Name;
    EXPECT_NEAR(c.g, want.g, 0.12f) << h->Name;
    EXPECT_NEAR(c.b, want.b, 0.12f) << h->Name;
    y += s + 4;
  }
}

TEST_F(RaceRender, OnlyThePlayersResultLineIsLime) {
  game_->ButtonHorseCyan();
  for (int i = 0; i < 60 * 60 && !game_->buttoncollect->ActiveInHierarchy(); ++i) engine_->Step();
  ASSERT_TRUE(game_->buttoncollect->ActiveInHierarchy());
  engine_->Step();  // the shown lines follow their texts before drawing
  ASSERT_TRUE(offscreen_->Render(*engine_));
  const int mine = game_->playerHorse->Place;
  const auto lime = [](Color c) { return c.g > 0.75f && c.r < 0.35f && c.b < 0.35f; };
  for (int place = 1; place <= 6; ++place) {
    const GameObject* line = GameObject::Find("ResultsBoard/Row " + std::to_string(place) + "/Line");
    ASSERT_NE(line, nullptr);
    const Vec2 at = ScreenOf(line->transform.Position());
    const int n = Count({at.x, at.y - 7, 150, 14}, lime);
    if (place == mine) {
      EXPECT_GT(n, 40) << place;
    } else {
      EXPECT_EQ(n, 0) << place;
    }
  }
}

}  // namespace
}  // namespace zen::test
