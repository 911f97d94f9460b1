// A shine material drawn by the software renderer: the band lights the
// picture where "_TimeController" puts it, in the picture's shape, and
// nothing at all without a width or off the picture's edges.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/effects/shining_item.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

constexpr Rect kPicture{40, 100, 400, 100};
const Color kGrey{0.35f, 0.35f, 0.35f, 1};

class ShineRender : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPresentation(engine);
    GameObject* cam = GameObject::Create("cam");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponentWith<Camera>([](Camera& c) {
      c.orthographicSize = 4;
      c.backgroundColor = Color::Black();
    });
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* g = GameObject::Create("picture", canvas);
    g->AddComponent<RectTransform>()->Place(kPicture);
    image = g->AddComponent<Image>();
    image->sprite = Sprite::FromTexture(Texture::Solid("grey", 40, 10, kGrey));
    image->material = MakeShineMaterial();
  }
  void Set(float width, float time) {
    image->material->SetFloat("_Width", width);
    image->material->SetFloat("_TimeController", time);
    engine.Step();
    ASSERT_TRUE(offscreen.Render(engine));
  }
  float Light(Rect r) const {
    Color c = offscreen.MeanColor(r);
    return (c.r + c.g + c.b) / 3;
  }
  // A small square at a fraction across the picture, on its middle row.
  static Rect Across(float u) { return {kPicture.x + u * kPicture.width - 4, kPicture.center().y - 4, 8, 8}; }

  Engine engine{QuietOptions()};
  HeadlessBackend backend;
  OffscreenRenderer offscreen{backend.Fonts()};
  Image* image = nullptr;
};

TEST_F(ShineRender, TheBandLightsThePictureWhereItStands) {
  Set(0, 0.5f);
  const float plain = Light(Across(0.5f));
  EXPECT_NEAR(plain, kGrey.r, 0.02f);
  struct Case {
    float time;
    float litAt;   // the band's middle on the picture's middle row
  } cases[] = {{0.3f, 0.18f}, {0.5f, 0.5f}, {0.7f, 0.82f}};
  for (const Case& c : cases) {
    Set(0.2f, c.time);
    EXPECT_GT(Light(Across(c.litAt)), plain + 0.4f) << "time " << c.time;
    EXPECT_NEAR(Light(Across(c.litAt + 0.17f)), plain, 0.02f) << "time " << c.time;
    EXPECT_NEAR(Light(Across(c.litAt - 0.17f)), plain, 0.02f) << "time " << c.time;
  }
}

TEST_F(ShineRender, NoBandAtTheEndsOfTheSweepOrWithoutWidth) {
  Set(0, 0.5f);
  std::vector<float> plain;
  for (float u : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f}) plain.push_back(Light(Across(u)));
  for (auto [width, time] : {std::pair{0.2f, 0.0f}, {0.2f, 1.0f}, {0.0f, 0.5f}}) {
    Set(width, time);
    int i = 0;
    for (float u : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f})
      EXPECT_NEAR(Light(Across(u)), plain[i++], 0.01f) << "width " << width << " time " << time << " at " << u;
  }
}

TEST_F(ShineRender, OnlyThePicturesShapeShines) {
  // A picture with a transparent right half: the band crosses it but lights nothing there.
  auto tex = Texture::Solid("half", 40, 10, kGrey);
  for (int y = 0; y < 10; ++y)
    for (int x = 20; x < 40; ++x) tex->pixels[y * 40 + x] = 0;
  image->sprite = Sprite::FromTexture(tex);
  Set(1, 0.5f);  // a band as wide as the picture
  EXPECT_GT(Light(Across(0.4f)), 0.5f);
  EXPECT_LT(Light(Across(0.75f)), 0.02f);
}

TEST_F(ShineRender, AWorldSpriteShinesToo) {
  image->gameObject->SetActive(false);
  GameObject* g = GameObject::Create("sprite");
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::FromTexture(Texture::Solid("grey", 400, 100, kGrey));  // 4 x 1 units, centred
  sr->material = MakeShineMaterial();
  engine.Step();
  ASSERT_TRUE(offscreen.Render(engine));
  const Rect middle{236, 396, 8, 8};
  const float plain = Light(middle);
  sr->material->SetFloat("_Width", 0.2f);
  sr->material->SetFloat("_TimeController", 0.5f);
  engine.Step();
  ASSERT_TRUE(offscreen.Render(engine));
  EXPECT_GT(Light(middle), plain + 0.4f);
}

}  // namespace
}  // namespace zen::test
