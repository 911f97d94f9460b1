// World drawing without SDL: draw order and what a sprite becomes on screen.
#include <gtest/gtest.h>

#include "engine/sdl/scene_draw.h"
#include "engine/sdl/sdl_draw.h"
#include "engine/sprite_renderer.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

Camera* MakeCamera(bool ortho) {
  GameObject* g = GameObject::Create("cam");
  g->transform.localPosition = {0, 0, -10};
  auto* c = g->AddComponent<Camera>();
  c->orthographic = ortho;
  c->orthographicSize = 4;
  return c;
}

SpriteRenderer* MakeSprite(const std::string& name, Vec3 at, int order) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = at;
  auto* s = g->AddComponent<SpriteRenderer>();
  s->sprite = Sprite::FromTexture(Texture::Solid(name, 100, 50, Color::White()));
  s->sortingOrder = order;
  return s;
}

TEST(DrawOrder, SortingOrderFirstThenFarToNear) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(false);
  auto* nearLow = MakeSprite("near low", {0, 0, 1}, 0);
  auto* farLow = MakeSprite("far low", {0, 0, 5}, 0);
  auto* high = MakeSprite("high", {0, 0, 9}, 2);
  auto* negative = MakeSprite("negative", {0, 0, 0}, -1);
  auto* hidden = MakeSprite("hidden", {0, 0, 0}, 5);
  hidden->enabled = false;
  auto* inactive = MakeSprite("inactive", {0, 0, 0}, 5);
  inactive->gameObject->SetActive(false);
  std::vector<Renderer*> all{high, nearLow, hidden, farLow, negative, inactive};
  std::vector<Renderer*> want{negative, farLow, nearLow, high};
  EXPECT_EQ(DrawOrder(*cam, all), want);
}

TEST(SpriteDraw, CornersLandWhereTheCameraProjectsThem) {
  for (bool ortho : {true, false}) {
    Engine engine(QuietOptions());
    Camera* cam = MakeCamera(ortho);
    auto* s = MakeSprite("s", {1, -0.5f, 2}, 0);
    s->transform.SetLocalEulerAngles({0, 0, 30});
    DrawList list;
    BuildCameraDrawList(*cam, list);
    ASSERT_EQ(list.Commands().size(), 2u);  // background, sprite
    const DrawCommand& c = list.Commands()[1];
    ASSERT_EQ(c.vertices.size(), 4u);
    Vec3 corners[4];
    s->WorldCorners(corners);
    // The quad is a grid, bottom row first: bottom left, bottom right, top left, top right.
    const int corner[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
      Vec3 p = cam->WorldToScreenPoint(corners[corner[i]]);
      EXPECT_NEAR(c.vertices[i].position.x, p.x, 1e-3f) << ortho;
      EXPECT_NEAR(c.vertices[i].position.y, 800 - p.y, 1e-3f) << ortho;  // y from the top
    }
    EXPECT_EQ(c.clip->width, 480);
  }
}

TEST(SpriteDraw, FlipsSwapTextureCoordinatesAndNineSliceMakesAGrid) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(true);
  auto* s = MakeSprite("s", {}, 0);
  s->flipX = true;
  DrawList plain;
  BuildCameraDrawList(*cam, plain);
  const auto& v = plain.Commands()[1].vertices;
  EXPECT_FLOAT_EQ(v[0].uv.x, 1);  // bottom left shows the right edge
  EXPECT_FLOAT_EQ(v[1].uv.x, 0);
  EXPECT_FLOAT_EQ(v[0].uv.y, 1);  // bottom of the picture

  s->flipX = false;
  s->sprite->border = {10, 10, 10, 10};
  s->drawSize = {3, 2};
  DrawList sliced;
  BuildCameraDrawList(*cam, sliced);
  const DrawCommand& c = sliced.Commands()[1];
  EXPECT_EQ(c.vertices.size(), 16u);
  EXPECT_EQ(c.indices.size(), 54u);
  // The corner cell keeps its size in world units (10 px at 100 px a unit).
  EXPECT_NEAR(c.vertices[1].position.x - c.vertices[0].position.x, 10, 1e-3f);
  EXPECT_NEAR(c.vertices[3].position.x - c.vertices[0].position.x, 300, 1e-3f);
}

TEST(SpriteDraw, PerspectiveDropsSpritesBehindTheCamera) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(false);
  MakeSprite("behind", {0, 0, -20}, 0);
  DrawList list;
  BuildCameraDrawList(*cam, list);
  EXPECT_EQ(list.Commands().size(), 1u);  // the background only
}

TEST(PixelMapping, FitsTheReferenceFrameCentred) {
  struct Case {
    Vec2 target;
    float scale;
    Vec2 offset;
  } cases[] = {{{480, 800}, 1, {0, 0}}, {{960, 1600}, 2, {0, 0}}, {{1000, 800}, 1, {260, 0}}, {{480, 400}, 0.5f, {120, 0}},
               {{600, 2000}, 1.25f, {0, 500}}};
  for (const Case& c : cases) {
    PixelMapping m = PixelMapping::Fit({480, 800}, c.target);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_FLOAT_EQ(m.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(m.offset.y, c.offset.y);
    Vec2 back = m.Unmap(m.Map({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
  }
}

}  // namespace
}  // namespace zen::test
