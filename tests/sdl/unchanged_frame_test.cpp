// A window presents only frames that differ from the one on the screen:
// the drawer says when a frame is exactly the last one.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Checks that the drawer draws a frame once and then declines it until something visible changes.
// The fixture sets up a camera, a sprite and a label, and keeps pointers to the parts that the
// test alters. Each check steps the engine first, so a change has reached the scene before the
// drawer compares it with the frame it drew last.
struct UnchangedFrame : ::testing::Test {
  void SetUp() override {
    InstallPresentation(engine);
    GameObject* cam = GameObject::Create("cam");
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 4;
    GameObject* s = GameObject::Create("sprite");
    sprite = s->AddComponent<SpriteRenderer>();
    texture = Texture::Solid("t", 20, 20, Color::White());
    sprite->sprite = Sprite::FromTexture(texture);
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("label", canvas);
    label->AddComponent<RectTransform>()->Place({10, 10, 200, 40});
    text = label->AddComponent<Text>();
    text->text = "500";
    engine.Step();
  }
  // True means that the drawer drew. A true answer also makes this frame the one that the next
  // call is compared with.
  bool Drawn(const PixelMapping& m = {}) {
    engine.Step();
    return drawer.DrawFrameIfChanged(engine, m);
  }

  // The order of these members matters: the offscreen target takes its fonts from the backend, and
  // the drawer takes the target's renderer, so each must be built after what it uses.
  Engine engine{QuietOptions()};
  HeadlessBackend backend;
  OffscreenRenderer offscreen{backend.Fonts()};
  SdlDrawer drawer{offscreen.Renderer(), backend.Fonts()};
  SpriteRenderer* sprite = nullptr;
  TexturePtr texture;
  Text* text = nullptr;
};

TEST_F(UnchangedFrame, OnlyAChangedFrameIsDrawnAgain) {
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(Drawn());
  EXPECT_FALSE(Drawn());
  // The changes add up and are not undone. Hiding the sprite comes last, because moving or tinting
  // a hidden sprite would change nothing on the screen. Touch leaves the pixels as they were, yet
  // still counts as a repaint.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"moved", [&] { sprite->transform.localPosition.x += 0.01f; }},
      {"tinted", [&] { sprite->color.a = 0.5f; }},
      {"repainted", [&] { texture->Touch(); }},
      {"new text", [&] { text->text = "501"; }},
      {"hidden", [&] { sprite->gameObject->SetActive(false); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(Drawn()) << what;
    // The second call makes no change, so it shows that one change costs one drawing and not one
    // every frame.
    EXPECT_FALSE(Drawn()) << what;
  }
  // Another mapping (a resized window) and a reset drawer draw again.
  EXPECT_TRUE(Drawn({2, {0, 0}}));
  EXPECT_FALSE(Drawn({2, {0, 0}}));
  // Scene and mapping stay the same here, so only the forgotten last frame can cause the next
  // drawing.
  drawer.Reset();
  EXPECT_TRUE(Drawn({2, {0, 0}}));
}

}  // namespace
}  // namespace zen::test
