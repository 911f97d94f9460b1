// The gallery's lower half: the primitives where the layout puts them, and
// its widgets and GUI answering taps (drawn offscreen, as the player sees).
#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "game/scenes/gallery.h"
#include "game/scenes/register_scenes.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

class GalleryScene : public ::testing::Test {
 protected:
  void SetUp() override {
    backend.Attach(engine);
    InstallPresentation(engine);  // as every run does
    InstallGame(engine);
    ASSERT_TRUE(engine.LoadSceneNow(kGalleryScene));
    Frames(3);
    show = FindObjectOfType<GalleryShow>();
    ASSERT_NE(show, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  void Tap(Vec2 p) {
    engine.input().Push({InputEvent::Type::PointerDown, p});
    engine.input().Push({InputEvent::Type::PointerUp, p});
    Frames(2);
  }
  void Draw() { ASSERT_TRUE(offscreen.Render(engine)); }
  Color Mean(Rect r) const { return offscreen.MeanColor(r); }

  HeadlessBackend backend;
  Engine engine{QuietOptions()};
  OffscreenRenderer offscreen{backend.Fonts()};
  GalleryShow* show = nullptr;
};

float Spread(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

TEST_F(GalleryScene, PrimitivesShowWhereTheLayoutPutsThem) {
  Draw();
  const Color backdrop = Mean({30, 560, 10, 10});
  // The vertex-coloured fan: bright and colourful, unlike the backdrop.
  Vec2 fan = GalleryLayout::kMesh;
  Color fanMean = Mean({fan.x - 14, fan.y - 14, 28, 28});
  EXPECT_GT(fanMean.r + fanMean.g + fanMean.b, 1.8f);
  // The perspective camera clears its own viewport; the cube stands in its middle.
  Rect view = GalleryLayout::kCubeView;
  Color corner = Mean({view.x + 2, view.y + 2, 6, 6});
  EXPECT_NEAR(corner.r, 34 / 255.0f, 0.02f);
  EXPECT_NEAR(corner.b, 58 / 255.0f, 0.02f);
  Color cube = Mean({view.center().x - 8, view.center().y - 8, 16, 16});
  EXPECT_GT(cube.r + cube.g + cube.b, corner.r + corner.g + corner.b + 0.8f);
  // Paylines: the first runs straight 20 px above the lines' row, red at its start.
  Color line = Mean({26, GalleryLayout::kLinesY - 21, 10, 2});
  EXPECT_GT(line.r, 0.8f);
  EXPECT_GT(line.r, backdrop.r + 0.5f);
  // The fountain throws gold coins above itself.
  Vec2 f = GalleryLayout::kFountain;
  Color coins = Mean({f.x - 30, f.y - 120, 60, 110});
  EXPECT_GT(coins.r, backdrop.r + 0.05f);
  EXPECT_GT(coins.g - coins.b, backdrop.g - backdrop.b + 0.03f);
}

TEST_F(GalleryScene, TapButtonCountsTaps) {
  Tap(GalleryLayout::kTapButton.center());
  Tap(GalleryLayout::kTapButton.center());
  EXPECT_EQ(show->taps, 2);
  ASSERT_TRUE(show->tapsText);
  EXPECT_EQ(show->tapsText->text, "taps: 2");
}

TEST_F(GalleryScene, ThemeDropdownRepaintsTheWheel) {
  Vec2 c = GalleryLayout::kWheelCenter;
  const Rect segment{c.x - 4, c.y + 60, 8, 8};  // a segment face below the hub
  show->wheelSpeed = 0;
  Draw();
  Color ruby = Mean(segment);
  EXPECT_GT(ruby.r, ruby.b + 0.3f);
  Tap(GalleryLayout::kThemeDropdown.center());
  auto* dd = FindObjectOfType<Dropdown>();
  ASSERT_TRUE(dd && dd->IsExpanded());
  Tap(dd->ItemRects().at(1).center());  // Sapphire
  EXPECT_EQ(show->theme, 1);
  Draw();
  Color sapphire = Mean(segment);  // blue or ice white, where ruby was red or gold
  EXPECT_GT(sapphire.b, ruby.b + 0.3f);
}

TEST_F(GalleryScene, GuiControlsDrawAndAnswer) {
  Draw();
  Rect box = GalleryLayout::kGuiBox;
  EXPECT_GT(Spread(Mean({box.x, box.y, box.width, box.height})), 0.05f);
  // The button at the foot of the box plays the fanfare.
  Tap({box.center().x, box.y + 108});
  ASSERT_TRUE(show->soundLabel);
  EXPECT_NE(show->soundLabel->text.find("win_fanfare"), std::string::npos) << show->soundLabel->text;
  // A press on the slider's right end sets the top speed.
  Tap({box.xMax() - 13, box.y + 73});
  EXPECT_GT(show->wheelSpeed, 100);
}

}  // namespace
}  // namespace zen::test
