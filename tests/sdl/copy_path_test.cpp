// Upright, evenly coloured pictures are drawn as copies and look as the
// same picture drawn as triangles; rotated or corner-shaded ones stay
// triangles.
#include <gtest/gtest.h>

#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_draw.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// A 40 x 20 picture: a red left half and a half-transparent blue right half.
TexturePtr TwoHalves() {
  auto t = Texture::Solid("halves", 40, 20, {1, 0, 0, 1});
  for (int y = 0; y < 20; ++y)
    for (int x = 20; x < 40; ++x) t->pixels[y * 40 + x] = PackPremultiplied({0, 0, 1, 0.5f});
  return t;
}

struct Drawn {
  Color left, right, outside;
  DrawStats stats;
};

Drawn Draw(const std::function<void(DrawList&)>& add, float size = 1) {
  Engine engine(QuietOptions());
  HeadlessBackend backend;
  OffscreenRenderer offscreen(backend.Fonts(), {480, 800}, 1);
  DrawList list;
  list.AddRect({0, 0, 480, 800}, Color::White());
  add(list);
  SdlDrawer drawer(offscreen.Renderer(), backend.Fonts());
  drawer.DrawList(list, {});
  SDL_RenderFlush(offscreen.Renderer());
  const float in = 2 * size, side = 16 * size;
  return {offscreen.MeanColor({100 + in, 200 + in, side, side}), offscreen.MeanColor({100 + 20 * size + in, 200 + in, side, side}),
          offscreen.MeanColor({300, 300, 20, 20}), drawer.Stats()};
}

void ExpectNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 0.02f);
  EXPECT_NEAR(a.g, b.g, 0.02f);
  EXPECT_NEAR(a.b, b.b, 0.02f);
}

TEST(CopyPath, UprightQuadsAreCopiesOfTheSamePictureAtOneAndTwiceTheSize) {
  const TexturePtr tex = TwoHalves();
  for (float size : {1.0f, 2.0f}) {
    for (Color tint : {Color::White(), Color{1, 1, 1, 0.5f}, Color{0.5f, 1, 1, 1}}) {
      // The same rectangle as a copy and, with a corner a hair off, as triangles.
      auto quad = [&](float nudge) {
        return [&, nudge](DrawList& l) {
          const Rect r{100, 200, 40 * size, 20 * size};
          l.AddImage(r, tex, {0, 0, 1, 1}, tint);
          if (nudge != 0) l.Commands().back().vertices[0].color.g = tint.g - nudge;
        };
      };
      Drawn copy = Draw(quad(0), size), tri = Draw(quad(0.006f), size);
      EXPECT_EQ(copy.stats.copies, 2) << size;  // with the backdrop's fill
      EXPECT_EQ(tri.stats.copies, 1) << size;
      ExpectNear(copy.left, tri.left);
      ExpectNear(copy.right, tri.right);
      ExpectNear(copy.outside, Color::White());
      EXPECT_NEAR(copy.left.r, tint.r * tint.a + (1 - tint.a), 0.02f);
    }
  }
}

TEST(CopyPath, AGridOfQuadsIsOneCopyACellAndAPlainRectangleAFill) {
  const TexturePtr tex = TwoHalves();
  Drawn grid = Draw([&](DrawList& l) {
    // The picture's two halves as two cells of one command, as a nine-slice panel is made.
    DrawList halves;
    halves.AddImage({100, 200, 20, 20}, tex, {0, 0, 0.5f, 1});
    halves.AddImage({120, 200, 20, 20}, tex, {0.5f, 0, 0.5f, 1});
    DrawCommand c = halves.Commands()[0];
    for (const DrawVertex& v : halves.Commands()[1].vertices) c.vertices.push_back(v);
    for (int i : halves.Commands()[1].indices) c.indices.push_back(i + 4);
    l.Commands().push_back(c);
  });
  EXPECT_EQ(grid.stats.copies, 3);  // the white backdrop's fill and the two cells
  EXPECT_EQ(grid.stats.geometryCalls, 0);
  EXPECT_NEAR(grid.left.r, 1, 0.02f);
  EXPECT_NEAR(grid.right.b, 1, 0.02f);
  EXPECT_NEAR(grid.right.r, 0.5f, 0.02f);  // half-transparent blue over white
}

TEST(CopyPath, RotatedFlippedAndPartialQuadsStayTriangles) {
  const TexturePtr tex = TwoHalves();
  const std::vector<std::function<void(DrawList&)>> cases = {
      [&](DrawList& l) {  // a rhombus
        l.AddImage({100, 200, 80, 40}, tex, {0, 0, 1, 1}, Color::White());
        l.Commands().back().vertices[0].position.x += 10;
      },
      [&](DrawList& l) { l.AddImage({100, 200, 80, 40}, tex, {1, 0, -1, 1}, Color::White()); },      // mirrored
      [&](DrawList& l) { l.AddImage({100, 200, 80, 40}, tex, {0.01f, 0, 0.5f, 1}, Color::White()); },  // off the grid
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Drawn d = Draw(cases[i]);
    EXPECT_EQ(d.stats.copies, 1) << i;  // the backdrop only
    EXPECT_EQ(d.stats.geometryCalls, 1) << i;
  }
}

}  // namespace
}  // namespace zen::test
