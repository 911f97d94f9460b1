// Camera conversions and rays for both projections; sprite bounds.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

Camera* MakeCamera(bool ortho) {
  GameObject* g = GameObject::Create("cam");
  g->tag = "MainCamera";
  // Off centre on purpose, so a conversion that forgets the camera's position fails.
  g->transform.localPosition = {1, 2, -10};
  auto* c = g->AddComponent<Camera>();
  c->orthographic = ortho;
  c->orthographicSize = 4;
  return c;
}

TEST(Camera, ScreenWorldAndViewportConversionsRoundTrip) {
  Engine engine(QuietOptions());
  for (bool ortho : {true, false}) {
    Camera* c = MakeCamera(ortho);
    EXPECT_EQ(Camera::Main(), c);
    // The camera's own axis lands in the middle of the screen.
    ExpectNear(c->WorldToScreenPoint({1, 2, 0}), {240, 400, 10});
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{2.5f, -1, 3}, Vec3{-1, 4, 20}}) {
      Vec3 s = c->WorldToScreenPoint(w);
      ExpectNear(c->ScreenToWorldPoint(s), w);
      Vec3 v = c->WorldToViewportPoint(w);
      ExpectNear(c->ViewportToScreenPoint(v), s);
      // A ray through the point's screen position passes through the point.
      Ray r = c->ScreenPointToRay(s);
      // Projects the point onto the ray to get the distance along it, which relies on a
      // unit-length direction. GetPoint(t) equals the point only if the ray really passes through
      // it.
      float t = Dot(w - r.origin, r.direction);
      ExpectNear(r.GetPoint(t), w);
    }
    // Removed before the next pass makes its own camera, so that Camera::Main() has a single
    // candidate.
    DestroyImmediate(c->gameObject);
  }
}

TEST(Camera, OrthographicSizeAndAspectSetTheVisibleArea) {
  Engine engine(QuietOptions());
  Camera* c = MakeCamera(true);
  EXPECT_FLOAT_EQ(c->Aspect(), 0.6f);  // 480 x 800
  // Size 4 is half the visible height, and half the width is 4 * 0.6 = 2.4. Around a camera at (1,
  // 2) the top right corner is therefore (3.4, 6).
  ExpectNear(c->ViewportToWorldPoint({1, 1, 10}), {1 + 4 * 0.6f, 6, 0});
  c->SetAspect(0.5859375f);
  ExpectNear(c->ViewportToWorldPoint({1, 0, 10}), {1 + 4 * 0.5859375f, -2, 0});
  // Overriding the aspect changes what is visible, not the pixel size.
  EXPECT_FLOAT_EQ(c->PixelWidth(), 480);
  c->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_FLOAT_EQ(c->PixelRect().x, 240);
}

TEST(SpriteRenderer, BoundsFollowTheTransformAndPivot) {
  Engine engine(QuietOptions());
  auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::FromTexture(Texture::Solid("t", 200, 100, Color::White()), 100);
  r->transform.localPosition = {3, 1, 0};
  r->transform.localScale = {2, 2, 1};
  Bounds b = r->WorldBounds();
  ExpectNear(b.center, {3, 1, 0});
  // At 100 pixels per unit the texture is 2 x 1 units, doubled by the scale to 4 x 2; extents are
  // half of that.
  ExpectNear(b.extents, {2, 1, 0});
}

}  // namespace
}  // namespace zen::test
