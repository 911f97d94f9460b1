// Pictures made on demand: sized at once, made when first drawn or read,
// let go once a renderer has its copy and made again as they were.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/art/art_library.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_draw.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Follows when a texture's pixels exist. The tests give an ArtLibrary small SVG files or a painted
// shape, take the resulting pictures and watch HasPixels through Ensure, Release, SetScale and
// drawing, while the library's counters tell whether pixels were rasterised, painted or read from
// the cache. On-demand mode is switched on before any art is added. In the last test SdlDrawer
// does the making and letting go.
void WriteSvg(const std::filesystem::path& file, int w, int h, const std::string& fill) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                      << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill << "\"/></svg>";
}

// Draws in the picture's own 10 x 6 units and fills all of them. At scale 2 the last pixel is
// still expected to be blue, so the context must arrive already scaled.
void PaintBlue(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 10, 6);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_fill(cr);
}

// The registry belongs to the fixture and the library to each test, so a texture can outlive the
// library that made it.
struct OnDemandArt : ::testing::Test {
  TempDir dir;
  ResourceRegistry registry;
  std::unique_ptr<ArtLibrary> Library(float scale = 1) {
    auto art = std::make_unique<ArtLibrary>(scale);
    art->SetOnDemand(true);
    art->SetCacheFolder(dir.path() / "cache");
    return art;
  }
};

TEST_F(OnDemandArt, APictureHasItsSizeAtOnceAndItsPixelsWhenFirstRead) {
  WriteSvg(dir.path() / "art" / "coin.svg", 30, 20, "#00ff00");
  auto art = Library(2);
  ASSERT_EQ(art->LoadFolder(dir.path() / "art", "art/", registry), 1);
  auto painted = art->AddPainted("art/dot", {10, 6}, PaintBlue, registry);
  auto coin = registry.Load<Sprite>("art/coin");
  for (const SpritePtr& s : {coin, painted}) {
    EXPECT_FALSE(s->texture->HasPixels());
    // The sprite's rectangle is in texture pixels, so it has to match the scaled width even before
    // there are pixels.
    EXPECT_FLOAT_EQ(s->rect.width, s->texture->width);
  }
  EXPECT_EQ(coin->texture->width, 60);
  // Scale changes the pixels, not the size in the world: the texture is 60 wide, yet the sprite
  // measures 0.3, from the file's own 30 at 100 to a unit.
  EXPECT_FLOAT_EQ(coin->WorldSize().x, 0.3f);
  // A zero sum shows that loading, adding and looking up made nothing yet.
  EXPECT_EQ(art->Rasterised() + art->Painted() + art->CacheHits(), 0);

  const uint64_t version = coin->texture->version;
  ASSERT_TRUE(coin->texture->Ensure());
  ASSERT_TRUE(painted->texture->Ensure());
  EXPECT_EQ(coin->texture->version, version);  // the same picture, not a changed one
  EXPECT_EQ(art->Rasterised(), 1);
  EXPECT_EQ(art->Painted(), 1);
  EXPECT_NEAR(UnpackPremultiplied(coin->texture->pixels[0]).g, 1, 0.01f);
  EXPECT_NEAR(UnpackPremultiplied(painted->texture->pixels.back()).b, 1, 0.01f);

  // Let go and made again: from the raster cache, with the same pixels.
  const std::vector<uint32_t> first = coin->texture->pixels;
  // The first Ensure left its result in the cache folder, so the next one raises CacheHits and
  // leaves Rasterised at 1.
  coin->texture->Release();
  EXPECT_FALSE(coin->texture->HasPixels());
  ASSERT_TRUE(coin->texture->Ensure());
  EXPECT_EQ(art->CacheHits(), 1);
  EXPECT_EQ(art->Rasterised(), 1);
  EXPECT_EQ(coin->texture->pixels, first);
}

TEST_F(OnDemandArt, ANewScaleResizesAtOnceAndMakesThePixelsAtTheNewSize) {
  auto art = Library(1);
  auto dot = art->AddPainted("art/dot", {10, 6}, PaintBlue, registry);
  ASSERT_TRUE(dot->texture->Ensure());
  const uint64_t version = dot->texture->version;
  // The new size is 10 * 2.5 by 6 * 2.5, or 25 x 15. Unlike Ensure, this raises the version,
  // because a copy uploaded earlier no longer fits.
  art->SetScale(2.5f);
  EXPECT_GT(dot->texture->version, version);  // renderers upload it again
  EXPECT_FALSE(dot->texture->HasPixels());
  EXPECT_EQ(dot->texture->width, 25);
  ASSERT_TRUE(dot->texture->Ensure());
  EXPECT_EQ(dot->texture->pixels.size(), 25u * 15u);
}

TEST_F(OnDemandArt, APictureThatOutlivesItsLibraryOrItsFileIsNeverACrash) {
  WriteSvg(dir.path() / "art" / "coin.svg", 30, 20, "#00ff00");
  TexturePtr orphan;
  {
    auto art = Library();
    art->LoadFolder(dir.path() / "art", "art/", registry);
    orphan = registry.Load<Texture>("textures/art/coin");
  }
  // The block above destroyed the library while orphan kept the texture, so nothing is left to
  // make the pixels and Ensure reports failure.
  EXPECT_FALSE(orphan->Ensure());
  // The file gone before its first use: logged once, drawn clear.
  Engine engine(QuietOptions(dir.path() / "data"));
  auto art = Library();
  art->SetCacheFolder({});
  art->LoadFolder(dir.path() / "art", "art/", registry);
  // Removed after LoadFolder has registered the picture but before its pixels are asked for.
  std::filesystem::remove(dir.path() / "art" / "coin.svg");
  auto tex = registry.Load<Texture>("textures/art/coin");
  // A missing file still counts as made, unlike a missing library: Ensure succeeds and the pixels
  // have zero alpha, which sits in the top eight bits.
  ASSERT_TRUE(tex->Ensure());
  EXPECT_EQ(tex->pixels[0] >> 24, 0u);
}

TEST_F(OnDemandArt, ARendererMakesWhatItDrawsAndKeepsOnlyItsOwnCopy) {
  WriteSvg(dir.path() / "art" / "red.svg", 40, 40, "#ff0000");
  WriteSvg(dir.path() / "art" / "unseen.svg", 40, 40, "#0000ff");
  Engine engine(QuietOptions());
  HeadlessBackend backend;
  auto art = Library();
  art->LoadFolder(dir.path() / "art", "art/", registry);
  auto red = registry.Load<Texture>("textures/art/red"), unseen = registry.Load<Texture>("textures/art/unseen");
  OffscreenRenderer offscreen(backend.Fonts(), {480, 800}, 1);
  SdlDrawer drawer(offscreen.Renderer(), backend.Fonts());
  // One drawer serves both passes, so the second starts with red's pixels already let go and must
  // still show it.
  for (int frame = 0; frame < 2; ++frame) {
    DrawList list;
    list.AddRect({0, 0, 480, 800}, Color::White());
    list.AddImage({100, 100, 40, 40}, red, {0, 0, 1, 1});
    drawer.DrawList(list, {});
    // SDL may hold draw calls back in a batch, so they are flushed before the target is read.
    SDL_RenderFlush(offscreen.Renderer());
    const Color c = offscreen.MeanColor({105, 105, 30, 30});
    EXPECT_NEAR(c.r, 1, 0.02f);
    EXPECT_NEAR(c.g, 0, 0.02f);
    EXPECT_FALSE(red->HasPixels());  // the renderer's copy is the only one
  }
  EXPECT_EQ(art->Rasterised(), 1);  // made once, not again for the second frame
  // Registered in the same library but named in no draw list, so nothing asked for its pixels.
  EXPECT_FALSE(unseen->HasPixels());
  // A texture without a source keeps its pixels after upload.
  auto plain = Texture::Solid("plain", 4, 4, Color::White());
  DrawList list;
  list.AddImage({0, 0, 4, 4}, plain, {0, 0, 1, 1});
  drawer.DrawList(list, {});
  // Nothing could make these pixels again, so letting them go would lose the picture.
  EXPECT_TRUE(plain->HasPixels());
}

}  // namespace
}  // namespace zen::test
