// A window on the software renderer redraws only what changed: the frame
// it keeps on the screen is the frame a whole redraw would have drawn.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "game/profile/user_data.h"
#include "game/scenes/register_scenes.h"
#include "game/slots/vegas_slots.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Pixels that differ between two targets of the same size.
int Differing(const OffscreenRenderer& a, const OffscreenRenderer& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
      n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return n;
}

// One drawer redraws what changed, the other the whole frame, every step.
struct TwoDrawers {
  explicit TwoDrawers(HeadlessBackend& backend, float scale)
      : partial(backend.Fonts(), {480, 800}, scale), whole(backend.Fonts(), {480, 800}, scale),
        partialDrawer(partial.Renderer(), backend.Fonts()), wholeDrawer(whole.Renderer(), backend.Fonts()) {
    partialDrawer.SetPartialRedraw(true);
    mapping = PixelMapping::Fit({480, 800}, {static_cast<float>(partial.Width()), static_cast<float>(partial.Height())});
  }
  // True when the partial drawer drew anything; `area` gets its share of the target.
  bool Draw(Engine& engine, double* area = nullptr) {
    const bool drawn = partialDrawer.DrawFrameIfChanged(engine, mapping);
    SDL_RenderFlush(partial.Renderer());
    wholeDrawer.DrawFrame(engine, mapping);
    SDL_RenderFlush(whole.Renderer());
    if (area) {
      const auto& d = partialDrawer.LastDamage();
      double px = 0;
      for (const SDL_Rect& r : d) px += double(r.w) * r.h;
      *area = !drawn ? 0 : d.empty() ? 1 : px / (double(partial.Width()) * partial.Height());
    }
    return drawn;
  }
  OffscreenRenderer partial, whole;
  SdlDrawer partialDrawer, wholeDrawer;
  PixelMapping mapping;
};

TEST(PartialRedraw, AMovedSpriteAndAChangedTextRedrawOnlyTheirOldAndNewPlaces) {
  Engine engine(QuietOptions());
  HeadlessBackend backend;
  backend.Attach(engine);
  InstallPresentation(engine);
  GameObject* cam = GameObject::Create("cam");
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 4;  // 100 pixels a unit on 800
  GameObject* back = GameObject::Create("back");
  auto* backdrop = back->AddComponent<SpriteRenderer>();
  backdrop->sprite = Sprite::FromTexture(Texture::Solid("back", 480, 800, Color::FromBytes(40, 20, 80)));
  GameObject* s = GameObject::Create("sprite");
  auto* sprite = s->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::FromTexture(Texture::Solid("t", 20, 20, Color::White()));
  sprite->sortingOrder = 1;
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  GameObject* label = GameObject::Create("label", canvas);
  label->AddComponent<RectTransform>()->Place({10, 10, 200, 40});
  Text* text = label->AddComponent<Text>();
  text->text = "500";
  engine.Step();

  TwoDrawers d(backend, 1);
  double area = 0;
  ASSERT_TRUE(d.Draw(engine, &area));
  EXPECT_EQ(area, 1);  // the first frame is whole
  EXPECT_FALSE(d.Draw(engine, &area));

  sprite->transform.localPosition.x += 0.5f;  // 50 pixels right
  engine.Step();
  ASSERT_TRUE(d.Draw(engine, &area));
  // Both places of the 20-pixel square, x from 230 to 250 and from 280 to
  // 300, with no more than the filtering margin around them.
  SDL_Rect moved{0, 0, 0, 0};
  int pixels = 0;
  for (const SDL_Rect& r : d.partialDrawer.LastDamage()) {
    SDL_UnionRect(&moved, &r, &moved);
    pixels += r.w * r.h;
  }
  EXPECT_LE(moved.x, 230);
  EXPECT_GE(moved.x + moved.w, 300);
  EXPECT_LE(moved.w, 80);
  EXPECT_LE(moved.h, 30);
  EXPECT_LE(pixels, 2 * 26 * 26);
  EXPECT_EQ(Differing(d.partial, d.whole), 0);

  text->text = "12345";
  engine.Step();
  ASSERT_TRUE(d.Draw(engine, &area));
  ASSERT_EQ(d.partialDrawer.LastDamage().size(), 1u);
  const SDL_Rect typed = d.partialDrawer.LastDamage()[0];
  EXPECT_LT(typed.y + typed.h, 60);  // the label's band at the top only
  EXPECT_LT(area, 0.05);
  EXPECT_EQ(Differing(d.partial, d.whole), 0);

  // An object gone and another one come: the list changes length.
  s->SetActive(false);
  engine.Step();
  ASSERT_TRUE(d.Draw(engine, &area));
  EXPECT_LT(area, 0.05);
  EXPECT_EQ(Differing(d.partial, d.whole), 0);
}

// The slot machine through a spin and its win presentation: every frame
// the partial drawer leaves is the whole drawer's frame.
TEST(PartialRedraw, ASpinOfTheSlotMachineLooksTheSameAsWholeFrames) {
  for (float scale : {1.0f, 1.25f}) {
    Engine engine(QuietOptions());
    HeadlessBackend backend;
    backend.Attach(engine);
    InstallPresentation(engine);
    InstallGame(engine);
    ASSERT_TRUE(engine.LoadSceneNow("Marlowen"));
    engine.Step();
    auto* machine = FindObjectOfType<VegasSlots>();
    ASSERT_NE(machine, nullptr);
    FindUserData()->coins = 1e6;
    TwoDrawers d(backend, scale);
    ASSERT_TRUE(d.Draw(engine));
    machine->StartRoutine(machine->Spin(machine->GetTotalBet() * machine->LineCount()));
    int partialFrames = 0, drawnFrames = 0;
    double areaSum = 0;
    for (int frame = 1; frame <= 240; ++frame) {
      engine.Step();
      double area = 0;
      drawnFrames += d.Draw(engine, &area);
      if (area > 0 && area < 1) {
        ++partialFrames;
        areaSum += area;
      }
      if (frame % 20 == 0) {
        ASSERT_EQ(Differing(d.partial, d.whole), 0) << "scale " << scale << " frame " << frame;
      }
    }
    // Most of a spin is the reels and what is near them.
    EXPECT_GT(drawnFrames, 60) << scale;
    EXPECT_GT(partialFrames * 3, drawnFrames * 2) << scale;
    EXPECT_LT(areaSum / partialFrames, 0.45) << scale;
  }
}

}  // namespace
}  // namespace zen::test
