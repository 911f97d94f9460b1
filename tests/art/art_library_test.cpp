// SVG pictures become sprites of the right pixel size at every scale, keep
// their world size, and are found under their path.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/art/art_library.h"
#include "engine/art/paint.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

void WriteSvg(const std::filesystem::path& file, int w, int h, const std::string& fill) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                      << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\"" << h
                      << "\" fill=\"" << fill << "\"/></svg>";
}

struct ArtTest : ::testing::Test {
  TempDir dir;
  ResourceRegistry registry;
};

TEST_F(ArtTest, SvgBecomesASpriteOfItsSizeTimesTheScale) {
  WriteSvg(dir.path() / "ui" / "box.svg", 40, 20, "#ff0000");
  for (float scale : {1.0f, 2.0f}) {
    ArtLibrary art(scale);
    ASSERT_EQ(art.LoadFolder(dir.path(), "art/", registry), 1);
    auto sprite = registry.Load<Sprite>("art/ui/box");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width, 40 * scale);
    EXPECT_EQ(sprite->texture->height, 20 * scale);
    EXPECT_FLOAT_EQ(sprite->rect.width, 40 * scale);
    // The world size does not depend on the scale.
    EXPECT_FLOAT_EQ(sprite->WorldSize().x, 0.4f);
    EXPECT_FLOAT_EQ(sprite->WorldSize().y, 0.2f);
    EXPECT_EQ(registry.Load<Texture>("textures/art/ui/box"), sprite->texture);
    Color c = UnpackPremultiplied(sprite->texture->pixels[sprite->texture->pixels.size() / 2]);
    EXPECT_NEAR(c.r, 1, 0.01f);
    EXPECT_NEAR(c.g, 0, 0.01f);
    EXPECT_NEAR(c.a, 1, 0.01f);
  }
}

TEST_F(ArtTest, ChangingTheScaleRasterisesTheSameObjectsAgain) {
  WriteSvg(dir.path() / "coin.svg", 30, 30, "#00ff00");
  ArtLibrary art(1);
  art.LoadFolder(dir.path(), "art/", registry);
  auto painted = art.AddPainted("art/dot", {10, 6}, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 10, 6);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_fill(cr);
  }, registry);
  auto sprite = registry.Load<Sprite>("art/coin");
  uint64_t version = sprite->texture->version;
  art.SetScale(2.5f);
  EXPECT_EQ(registry.Load<Sprite>("art/coin"), sprite);
  EXPECT_EQ(sprite->texture->width, 75);
  EXPECT_GT(sprite->texture->version, version);
  EXPECT_FLOAT_EQ(sprite->WorldSize().x, 0.3f);
  EXPECT_EQ(painted->texture->width, 25);
  EXPECT_EQ(painted->texture->height, 15);
  Color c = UnpackPremultiplied(painted->texture->pixels.back());
  EXPECT_NEAR(c.b, 1, 0.01f);  // the painter drew in reference units
}

TEST_F(ArtTest, BrokenFilesAreSkippedAndTheRestLoads) {
  WriteSvg(dir.path() / "a" / "good.svg", 8, 8, "#ffffff");
  std::ofstream(dir.path() / "a" / "broken.svg") << "<svg><rect";
  std::ofstream(dir.path() / "a" / "nosize.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  std::ofstream(dir.path() / "a" / "notes.txt") << "not a picture";
  Engine engine(QuietOptions());
  ArtLibrary art(1);
  EXPECT_EQ(art.LoadFolder(dir.path(), "art/", registry), 1);
  EXPECT_EQ(art.Paths(), std::vector<std::string>{"art/a/good"});
  EXPECT_FALSE(registry.Has("art/a/broken"));
  EXPECT_EQ(art.LoadFolder(dir.path() / "missing", "art/", registry), 0);
}

TEST_F(ArtTest, PngWriterKeepsSizeAndColour) {
  auto t = Texture::Solid("t", 3, 2, {1, 0.5f, 0, 1});
  auto file = dir.path() / "t.png";
  ASSERT_TRUE(WritePng(file, *t));
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 3);
  EXPECT_EQ(cairo_image_surface_get_height(s), 2);
  uint32_t p = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  EXPECT_EQ(p, t->pixels[0]);
  cairo_surface_destroy(s);
  EXPECT_FALSE(WritePng(dir.path() / "no" / "such" / "dir.png", *t));
}

}  // namespace
}  // namespace zen::test
