// The memory board drawn offscreen with the software renderer: cards show
// their ruby backs until turned, their ivory faces after, and the cards that
// did not win are dimmed at the end. Checked by mean colours where the cards
// stand, never byte for byte.
#include <gtest/gtest.h>

#include "engine/sdl/offscreen.h"
#include "tests/minigames/memory/memory_support.h"

namespace zen::test {
namespace {

class MemoryRender : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_.Attach(*run_.engine);
    run_.Load();
    offscreen_ = std::make_unique<OffscreenRenderer>(backend_.Fonts(), run_.engine->ScreenSize(), 1);
    ASSERT_TRUE(offscreen_->Ok());
  }
  // The mean colour near a card's top-left corner, inside its rim and clear
  // of the symbol in the middle.
  Color CardBand(const Memory::MemoryCard& c) {
    EXPECT_TRUE(offscreen_->Render(*run_.engine));
    const Vec2 p = run_.InputPointOf(c);
    return offscreen_->MeanColor({p.x - 32, p.y - 32, 6, 6});
  }
  static float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

  HeadlessBackend backend_;
  MemoryRun run_{{250, 40}};
  std::unique_ptr<OffscreenRenderer> offscreen_;
};

TEST_F(MemoryRender, BacksUntilTurnedFacesAfterAndTheLosersDimmed) {
  Memory::MemoryCard* a = run_.CardOf(0, 0);
  Memory::MemoryCard* b = run_.CardOf(1, 0);
  const Color back = CardBand(*a);
  EXPECT_GT(back.r, back.g + 0.2f) << "a ruby back";
  EXPECT_GT(back.r, back.b);

  run_.TapCard(1, 0);
  run_.Frames(40);  // the flip is over
  const Color face = CardBand(*b);
  EXPECT_GT(face.r, 0.8f);
  EXPECT_GT(face.g, 0.8f);
  EXPECT_GT(face.b, 0.7f) << "an ivory face";

  for (int k = 0; k < 3; ++k) run_.TapCard(0, k);
  ASSERT_TRUE(run_.logic->Ended());
  run_.Frames(4 * 60);  // the reveal is over
  const Color winner = CardBand(*a), loser = CardBand(*b);
  EXPECT_GT(Brightness(winner), 0.8f);
  EXPECT_LT(Brightness(loser), Brightness(winner) - 0.3f);
}

}  // namespace
}  // namespace zen::test
