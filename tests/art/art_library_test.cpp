// SVG pictures become sprites of the right pixel size at every scale, keep
// their world size, and are found under their path.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/art/art_library.h"
#include "engine/art/paint.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Builds small SVG files in a temporary folder, loads them through an ArtLibrary into a
// ResourceRegistry, and checks the sprites, textures and cache files that come out. A loaded
// picture is named by the given prefix plus its path below the folder, without the extension. The
// scale is given to the library when it is made. A cache folder is set before loading, so that the
// load can use it, while a scale or density may also change afterwards and then acts on the
// sprites already handed out.
void WriteSvg(const std::filesystem::path& file, int w, int h, const std::string& fill) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                      << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\"" << h
                      << "\" fill=\"" << fill << "\"/></svg>";
}

// Googletest builds a new fixture for each test, so no name in the registry carries over from one
// test to the next.
struct ArtTest : ::testing::Test {
  TempDir dir;
  ResourceRegistry registry;
};

TEST_F(ArtTest, SvgBecomesASpriteOfItsSizeTimesTheScale) {
  WriteSvg(dir.path() / "ui" / "box.svg", 40, 20, "#ff0000");
  // The second round loads the same names into the same registry with a new library, so the
  // look-up must then give the picture of the new scale: 80 x 40 pixels.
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
    // A picture of 40 x 20 gives 0.4 x 0.2 world units at both scales, so 100 reference pixels
    // make one unit.
    EXPECT_FLOAT_EQ(sprite->WorldSize().y, 0.2f);
    // The texture has its own entry under "textures/" plus the sprite's name, and it must be the
    // one the sprite uses.
    EXPECT_EQ(registry.Load<Texture>("textures/art/ui/box"), sprite->texture);
    // At scale 1 this is pixel 400 of 800, the start of row 10. The rectangle fills the picture,
    // so it must be plain red.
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
  // The library has to keep the painter, because SetScale below runs it again for the new size.
  auto painted = art.AddPainted("art/dot", {10, 6}, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 10, 6);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_fill(cr);
  }, registry);
  auto sprite = registry.Load<Sprite>("art/coin");
  // The number is copied before the change, because the sprite and its texture are updated in
  // place. A higher version is the sign that the pixels are new.
  uint64_t version = sprite->texture->version;
  art.SetScale(2.5f);
  // The same sprite object must stay registered, so that holders of it need not look it up again.
  EXPECT_EQ(registry.Load<Sprite>("art/coin"), sprite);
  EXPECT_EQ(sprite->texture->width, 75);
  EXPECT_GT(sprite->texture->version, version);
  EXPECT_FLOAT_EQ(sprite->WorldSize().x, 0.3f);
  // The painted picture follows the same rule: 10 x 2.5 = 25 and 6 x 2.5 = 15.
  EXPECT_EQ(painted->texture->width, 25);
  EXPECT_EQ(painted->texture->height, 15);
  // The last pixel is the bottom right corner. A painter run without scaling would fill just 10 x
  // 6 of the 25 x 15 pixels and miss it.
  Color c = UnpackPremultiplied(painted->texture->pixels.back());
  EXPECT_NEAR(c.b, 1, 0.01f);  // the painter drew in reference units
}

TEST_F(ArtTest, BrokenFilesAreSkippedAndTheRestLoads) {
  WriteSvg(dir.path() / "a" / "good.svg", 8, 8, "#ffffff");
  // Three files fail for different reasons: cut-off XML, valid XML without a size, and an
  // extension that is not SVG.
  std::ofstream(dir.path() / "a" / "broken.svg") << "<svg><rect";
  std::ofstream(dir.path() / "a" / "nosize.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  std::ofstream(dir.path() / "a" / "notes.txt") << "not a picture";
  Engine engine(QuietOptions());
  ArtLibrary art(1);
  EXPECT_EQ(art.LoadFolder(dir.path(), "art/", registry), 1);
  EXPECT_EQ(art.Paths(), std::vector<std::string>{"art/a/good"});
  EXPECT_FALSE(registry.Has("art/a/broken"));
  // A missing folder counts as nothing loaded and does not throw.
  EXPECT_EQ(art.LoadFolder(dir.path() / "missing", "art/", registry), 0);
}

TEST_F(ArtTest, PngWriterKeepsSizeAndColour) {
  // Unequal sides reveal swapped dimensions, and three different colour values reveal swapped
  // channels.
  auto t = Texture::Solid("t", 3, 2, {1, 0.5f, 0, 1});
  auto file = dir.path() / "t.png";
  ASSERT_TRUE(WritePng(file, *t));
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 3);
  EXPECT_EQ(cairo_image_surface_get_height(s), 2);
  // The first pixel needs no stride. The raw words are compared, so the texture must store a pixel
  // in the layout that cairo reads back.
  uint32_t p = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  EXPECT_EQ(p, t->pixels[0]);
  cairo_surface_destroy(s);
  // The writer does not create missing folders; it reports failure.
  EXPECT_FALSE(WritePng(dir.path() / "no" / "such" / "dir.png", *t));
}

TEST_F(ArtTest, ADensityPerFolderScalesThePixelsAndKeepsTheWorldSize) {
  WriteSvg(dir.path() / "art" / "slots" / "bar.svg", 40, 20, "#ff0000");
  WriteSvg(dir.path() / "art" / "ui" / "box.svg", 40, 20, "#00ff00");
  ArtLibrary art(2);
  art.SetDensity("art/slots/", 0.5f);
  art.LoadFolder(dir.path() / "art", "art/", registry);
  auto bar = registry.Load<Sprite>("art/slots/bar"), box = registry.Load<Sprite>("art/ui/box");
  EXPECT_EQ(bar->texture->width, 40);  // 40 x scale 2 x density 0.5
  EXPECT_EQ(box->texture->width, 80);
  EXPECT_FLOAT_EQ(bar->WorldSize().x, 0.4f);
  EXPECT_FLOAT_EQ(box->WorldSize().x, 0.4f);
  // A longer prefix wins; loaded pictures follow a change at once.
  art.SetDensity("art/slots/bar", 0.25f);
  // 40 x scale 2 x density 0.25 = 20. The sprite was fetched before the change, which shows that
  // it is updated in place.
  EXPECT_EQ(bar->texture->width, 20);
  EXPECT_EQ(box->texture->width, 80);
  EXPECT_FLOAT_EQ(bar->WorldSize().y, 0.2f);
  // A name that was not loaded is resolved by prefix as well: this one falls back to the shorter
  // "art/slots/", and a name without a matching prefix has density 1.
  EXPECT_FLOAT_EQ(art.DensityOf("art/slots/other"), 0.5f);
  EXPECT_FLOAT_EQ(art.DensityOf("art/ui/box"), 1);
}

// With the error code a missing folder yields an empty list where it would otherwise throw.
// Sorting is needed because directory order is unspecified.
std::vector<std::filesystem::path> CacheFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ArtTest, TheRasterCacheIsReadOnTheNextStartAndKeyedByContentAndSize) {
  const auto art = dir.path() / "pictures", cache = dir.path() / "cache";
  WriteSvg(art / "coin.svg", 30, 30, "#00ff00");
  // Every call makes a new library, like a new start of the program: its counters begin at zero
  // and just the files on disk carry over.
  auto load = [&](float scale) {
    auto lib = std::make_unique<ArtLibrary>(scale);
    lib->SetCacheFolder(cache);
    lib->LoadFolder(art, "art/", registry);
    return lib;
  };
  auto green = [&] { return UnpackPremultiplied(registry.Load<Sprite>("art/coin")->texture->pixels[0]); };
  EXPECT_EQ(load(1)->Rasterised(), 1);
  ASSERT_EQ(CacheFiles(cache).size(), 1u);
  auto warm = load(1);
  // No rasterising and one hit together show that the pixels came from disk; the colour check then
  // shows they were read back properly.
  EXPECT_EQ(warm->Rasterised(), 0);
  EXPECT_EQ(warm->CacheHits(), 1);
  EXPECT_NEAR(green().g, 1, 0.01f);
  // Another size and changed content are other entries.
  EXPECT_EQ(load(2)->Rasterised(), 1);
  WriteSvg(art / "coin.svg", 30, 30, "#0000ff");
  auto changed = load(1);
  EXPECT_EQ(changed->Rasterised(), 1);
  EXPECT_NEAR(UnpackPremultiplied(registry.Load<Sprite>("art/coin")->texture->pixels[0]).b, 1, 0.01f);
  // The three entries are green at scale 1, green at scale 2 and blue at scale 1. A miss adds a
  // file and leaves the older ones.
  EXPECT_EQ(CacheFiles(cache).size(), 3u);
}

TEST_F(ArtTest, ADamagedCacheEntryIsIgnoredAndWrittenAgain) {
  const auto art = dir.path() / "pictures", cache = dir.path() / "cache";
  WriteSvg(art / "coin.svg", 30, 30, "#00ff00");
  {
    ArtLibrary lib(1);
    lib.SetCacheFolder(cache);
    lib.LoadFolder(art, "art/", registry);
  }
  // One damage is wrong content, the other an empty file. The second round spoils the entry that
  // the first round had written again.
  for (const std::string& damage : {std::string("not a png"), std::string()}) {
    const auto entry = CacheFiles(cache).at(0);
    // The temporary stream closes at the end of this statement, so the damage is on disk before
    // the library reads it.
    std::ofstream(entry, std::ios::trunc) << damage;
    ArtLibrary lib(1);
    lib.SetCacheFolder(cache);
    ASSERT_EQ(lib.LoadFolder(art, "art/", registry), 1);
    EXPECT_EQ(lib.Rasterised(), 1);
    EXPECT_NEAR(UnpackPremultiplied(registry.Load<Sprite>("art/coin")->texture->pixels[0]).g, 1, 0.01f);
    // The damaged files hold at most 9 bytes, so more than 100 means a real picture stands at the
    // same path again.
    EXPECT_GT(std::filesystem::file_size(entry), 100u);  // written again
  }
}

TEST_F(ArtTest, TheCacheKeepsUnderItsCapByDroppingTheOldestEntries) {
  const auto art = dir.path() / "pictures", cache = dir.path() / "cache";
  for (int i = 0; i < 4; ++i) WriteSvg(art / ("p" + std::to_string(i) + ".svg"), 200, 200, "#123456");
  std::uintmax_t one = 0;
  {
    ArtLibrary lib(1);
    lib.SetCacheFolder(cache);
    lib.LoadFile(art / "p0.svg", "art/p0", registry);
    one = std::filesystem::file_size(CacheFiles(cache).at(0));
  }
  // Room for two and a half entries: loading four keeps the newest two.
  ArtLibrary lib(1);
  // The cap is in bytes. Multiplying before dividing matters in whole numbers, since 5 / 2 alone
  // would give 2.
  lib.SetCacheFolder(cache, one * 5 / 2);
  // Setting the time back an hour makes this entry clearly the oldest, however coarse the file
  // times are.
  std::filesystem::last_write_time(CacheFiles(cache).at(0), std::filesystem::file_time_type::clock::now() -
                                                                std::chrono::hours(1));
  lib.SetDensity("art/", 0.5f);  // nothing loaded yet: no effect
  lib.LoadFolder(art, "art/", registry);
  const auto left = CacheFiles(cache);
  ASSERT_EQ(left.size(), 2u);
  std::uintmax_t total = 0;
  for (const auto& f : left) total += std::filesystem::file_size(f);
  EXPECT_LE(total, one * 5 / 2);
}

}  // namespace
}  // namespace zen::test
