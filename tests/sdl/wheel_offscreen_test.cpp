// The wheel scene drawn offscreen with the software renderer, checked where
// its pieces stand (never byte for byte): the segment under the pointer lit
// at rest, a theme's colour on the ring, and the result after a spin.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/input.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "game/minigames/wheel/spin_wheel.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "game/scenes/register_scenes.h"
#include "game/scenes/wheel_scene.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

class WheelRender : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(QuietOptions());
    backend_.Attach(*engine_);
    InstallPresentation(*engine_);
    InstallGame(*engine_);
    ASSERT_TRUE(engine_->LoadSceneNow(kWheelScene));
    for (int i = 0; i < 3; ++i) engine_->Step();
    offscreen_ = std::make_unique<OffscreenRenderer>(backend_.Fonts(), engine_->ScreenSize(), 1);
    ASSERT_TRUE(offscreen_->Ok());
  }
  void TearDown() override {
    offscreen_.reset();
    engine_.reset();
  }
  Color Mean(Rect r) {
    EXPECT_TRUE(offscreen_->Render(*engine_));
    return offscreen_->MeanColor(r);
  }

  HeadlessBackend backend_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
};

TEST_F(WheelRender, TheSegmentUnderThePointerIsLitAndTheRingTakesTheTheme) {
  // Segment 0 stands under the pointer: lit, gold and bright, where the red
  // segment 2 two steps to its right shows its plain face (between picture
  // and amount, the wheel's centre at y 372).
  const Color lit = Mean({234, 240, 12, 5});
  const Color plain = Mean({330, 272, 10, 6});
  EXPECT_GT(lit.g, 0.75f);
  EXPECT_GT(lit.g, plain.g + 0.3f);
  // The ring at the wheel's left edge: gold in Ruby, blue in Sapphire.
  const Rect ring{28, 366, 6, 12};
  const Color ruby = Mean(ring);
  EXPECT_GT(ruby.r, ruby.b + 0.2f);
  Vantrel::SpinWheel::Instance()->dropDown->SetValue(1);
  engine_->Step();
  const Color sapphire = Mean(ring);
  EXPECT_GT(sapphire.b, sapphire.r + 0.1f);
}

TEST_F(WheelRender, AfterASpinTheRibbonAndTheCollectButtonShow) {
  const Rect ribbon{72, 612, 30, 20};  // the ribbon's left end, beside the text
  const Color before = Mean(ribbon);
  engine_->input().Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Space});
  engine_->Step();
  engine_->input().Push({InputEvent::Type::KeyUp, {}, 0, KeyCode::Space});
  Vantrel::SpinWheel* w = Vantrel::SpinWheel::Instance();
  ASSERT_TRUE(w->spinning);
  for (int i = 0; i < 11 * 60 && w->spinning; ++i) engine_->Step();
  engine_->Step();
  const Color after = Mean(ribbon);
  EXPECT_GT(after.r, after.b + 0.3f);  // the red ribbon
  EXPECT_GT(after.r, before.r + 0.2f);
  const Color collect = Mean({262, 686, 20, 10});
  EXPECT_GT(collect.r, 0.8f);
  EXPECT_GT(collect.g, collect.b + 0.3f);  // gold
}

}  // namespace
}  // namespace zen::test
