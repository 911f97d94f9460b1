/*
 * Paints the pictures of the memory card game and synthesises its two sounds. InstallMemoryArt
 * adds the fixed pictures, while card faces and boards depend on the symbol and row count and are
 * added by the Ensure functions when asked for. MemorySprite then finds a picture by its short
 * name or falls back to a flat tile, so the Ensure call has to come before the lookup of a face or
 * board. The sounds are computed sample by sample on first request and kept with the engine.
 */
#include "game/art/memory_art.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/art/paint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/art/sounds.h"
#include "game/art/game_art.h"

namespace zen {

namespace {

const std::string kPrefix = "art/memory/";

const Color kGoldLight = Color::FromBytes(255, 241, 168);
const Color kGold = Color::FromBytes(226, 169, 42);
const Color kGoldDark = Color::FromBytes(140, 88, 14);

// The stroke is centred on the path, so half of width falls on each side: the 9.9 pixel rim of a
// 220 pixel card, placed 10.6 in, has its outer edge at 5.65.
void GoldRim(cairo_t* cr, double x, double y, double w, double h, double r, double width) {
  RoundedRectPath(cr, x, y, w, h, r);
  cairo_pattern_t* p = LinearGradient(x, y, x + w * 0.4, y + h, {{0, kGoldLight}, {0.35, kGold}, {0.7, kGoldDark}, {1, kGoldLight}});
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // Cairo took its own reference when the pattern became the source, so ours is given up here;
  // without this each call would leak a pattern.
  cairo_pattern_destroy(p);
}

// Leaves the star as the current path for the caller to fill. Ten points 36 degrees apart begin
// straight up, since y goes down, and the even ones take the outer radius, which makes five tips.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 ? inner : outer;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The card back: ruby velvet with a gold lattice, a double gold rim and a
// gold star on a medallion, the star of the machine's level badge.
void PaintBack(cairo_t* cr, double s) {
  // Apart from this margin, lengths are shares of s: at 220 the corner is 26.4 pixels and the
  // lattice step 27.5. PaintFace uses the same margin and corner, so front and back have one
  // outline.
  const double m = 4, r = s * 0.12;
  RoundedRectPath(cr, m, m, s - 2 * m, s - 2 * m, r);
  FillWith(cr, RadialGradient(s / 2, s * 0.42, s * 0.05, s * 0.75,
                              {{0, Color::FromBytes(214, 36, 84)}, {0.6, Color::FromBytes(138, 14, 66)},
                               {1, Color::FromBytes(70, 6, 48)}}), true);
  cairo_save(cr);
  // The fill kept the card's path, which now becomes the clip so the lattice can't run past the
  // rounded corners. The restore below lifts it again.
  cairo_clip(cr);
  cairo_set_line_width(cr, s * 0.012);
  SetSourceColor(cr, {1, 0.85f, 0.4f, 0.18f});
  // Starts one card width to the left because the lines slant across a full width; from 0, parts
  // of the left side would lack lines in one direction. They share a single stroke, so the
  // translucent gold doesn't get denser where lines cross.
  for (double d = -s; d < 2 * s; d += s * 0.125) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + s, s);
    cairo_move_to(cr, d + s, 0);
    cairo_line_to(cr, d, s);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  GoldRim(cr, m + s * 0.03, m + s * 0.03, s - 2 * m - s * 0.06, s - 2 * m - s * 0.06, r * 0.9, s * 0.045);
  RoundedRectPath(cr, m + s * 0.1, m + s * 0.1, s - 2 * m - s * 0.2, s - 2 * m - s * 0.2, r * 0.6);
  SetSourceColor(cr, {1, 0.88f, 0.5f, 0.55f});
  cairo_set_line_width(cr, s * 0.01);
  cairo_stroke(cr);
  // The medallion.
  const double c = s / 2;
  cairo_arc(cr, c, c, s * 0.25, 0, 2 * kPi);
  FillWith(cr, RadialGradient(c, c, 0, s * 0.3, {{0, {1, 0.8f, 0.9f, 0.35f}}, {1, {1, 0.6f, 0.8f, 0}}}));
  cairo_arc(cr, c, c, s * 0.2, 0, 2 * kPi);
  FillWith(cr, RadialGradient(c - s * 0.05, c - s * 0.06, s * 0.02, s * 0.22,
                              {{0, Color::FromBytes(120, 40, 170)}, {1, Color::FromBytes(40, 8, 70)}}), true);
  cairo_set_line_width(cr, s * 0.03);
  cairo_pattern_t* ring = LinearGradient(c - s * 0.2, c - s * 0.2, c + s * 0.2, c + s * 0.2, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
  cairo_set_source(cr, ring);
  cairo_stroke(cr);
  cairo_pattern_destroy(ring);
  StarPath(cr, c, c + s * 0.005, s * 0.14, s * 0.058);
  FillWith(cr, LinearGradient(c, c - s * 0.14, c, c + s * 0.14, {{0, Color::FromBytes(255, 248, 190)}, {0.5, Color::FromBytes(255, 204, 60)}, {1, Color::FromBytes(200, 120, 10)}}), true);
  SetSourceColor(cr, Color::FromBytes(120, 60, 0));
  cairo_set_line_width(cr, s * 0.008);
  cairo_stroke(cr);
}

using SvgPtr = std::shared_ptr<RsvgHandle>;

// Returns null after logging when the file can't be read; PaintFace then writes the symbol's name
// instead. A handle is a GObject, so the shared pointer releases it with g_object_unref, not
// delete.
SvgPtr OpenSvg(const std::filesystem::path& file) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(file.string().c_str(), &err);
  if (!h) {
    Log::Error(Str("Cannot read picture ", file.string(), ": ", err && err->message ? err->message : "unknown error"));
    if (err) g_error_free(err);
    return nullptr;
  }
  return SvgPtr(h, [](RsvgHandle* p) { g_object_unref(p); });
}

// An ivory card with a gold rim and the slot symbol in the middle.
void PaintFace(cairo_t* cr, double s, const SvgPtr& svg, const std::string& name) {
  const double m = 4, r = s * 0.12;
  RoundedRectPath(cr, m, m, s - 2 * m, s - 2 * m, r);
  FillWith(cr, RadialGradient(s / 2, s * 0.4, s * 0.1, s * 0.8,
                              {{0, Color::FromBytes(255, 253, 244)}, {0.7, Color::FromBytes(246, 236, 212)},
                               {1, Color::FromBytes(222, 204, 170)}}));
  GoldRim(cr, m + s * 0.03, m + s * 0.03, s - 2 * m - s * 0.06, s - 2 * m - s * 0.06, r * 0.9, s * 0.045);
  RoundedRectPath(cr, m + s * 0.09, m + s * 0.09, s - 2 * m - s * 0.18, s - 2 * m - s * 0.18, r * 0.6);
  SetSourceColor(cr, {0.75f, 0.55f, 0.2f, 0.35f});
  cairo_set_line_width(cr, s * 0.008);
  cairo_stroke(cr);
  // A warm glow behind the symbol.
  cairo_arc(cr, s / 2, s / 2, s * 0.36, 0, 2 * kPi);
  FillWith(cr, RadialGradient(s / 2, s / 2, 0, s * 0.36, {{0, {1, 0.86f, 0.45f, 0.45f}}, {1, {1, 0.86f, 0.45f, 0}}}));
  gdouble w = 0, h = 0;
  // Without a file, or when the picture gives no size in pixels, the code below writes the name.
  // The size test also keeps the scale from dividing by zero.
  if (svg && rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &w, &h) && w > 0 && h > 0) {
    const double box = s * 0.78;
    // The smaller scale fits the whole symbol and keeps its proportions. With s = 220 the box is
    // 171.6, so a 100 x 200 picture gets k = 0.858 and is drawn 85.8 x 171.6 at (67.1, 24.2).
    const double k = std::min(box / w, box / h);
    RsvgRectangle viewport{(s - w * k) / 2, (s - h * k) / 2, w * k, h * k};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(svg.get(), cr, &viewport, &err)) {
      Log::Error(Str("Cannot draw the card face \"", name, "\""));
      if (err) g_error_free(err);
    }
    return;
  }
  TextStyle t;
  t.size = s * 0.16;
  t.color = Color::FromBytes(120, 20, 60);
  DrawCenteredText(cr, name, s / 2, s / 2, t);
}

void PaintCursor(cairo_t* cr, double s) {
  const double m = s * 0.07, r = s * 0.14;
  // The glow goes from faint outside (0.09) to strong next to the frame (0.45). Strokes are 5 wide
  // but 2.5 apart, so they blend. At s = 240 the outermost edge is at 16.8 - 12.5 - 2.5 = 1.8,
  // still inside the picture.
  for (int i = 5; i >= 1; --i) {
    RoundedRectPath(cr, m - i * 2.5, m - i * 2.5, s - 2 * m + i * 5, s - 2 * m + i * 5, r + i * 2.5);
    SetSourceColor(cr, {1, 0.85f, 0.35f, 0.09f * (6 - i)});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  RoundedRectPath(cr, m, m, s - 2 * m, s - 2 * m, r);
  SetSourceColor(cr, Color::FromBytes(255, 236, 140));
  cairo_set_line_width(cr, s * 0.035);
  cairo_stroke(cr);
}

// The board the cards lie on: a violet felt tray with a gold frame.
void PaintBoard(cairo_t* cr, double w, double h) {
  const double r = 26;
  RoundedRectPath(cr, 8, 12, w - 16, h - 16, r);
  SetSourceColor(cr, {0, 0, 0, 0.45f});
  cairo_fill(cr);
  RoundedRectPath(cr, 4, 4, w - 8, h - 12, r);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.45, kGold}, {1, kGoldDark}}));
  // 8 pixels in from the gold on each side with a corner 8 smaller, so the frame is evenly wide.
  RoundedRectPath(cr, 12, 12, w - 24, h - 28, r - 8);
  FillWith(cr, RadialGradient(w / 2, h * 0.45, 20, std::max(w, h) * 0.7,
                              {{0, Color::FromBytes(88, 34, 150)}, {0.7, Color::FromBytes(46, 12, 92)},
                               {1, Color::FromBytes(24, 4, 52)}}), true);
  SetSourceColor(cr, {0, 0, 0, 0.5f});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Faint diamonds in the felt.
  cairo_save(cr);
  RoundedRectPath(cr, 12, 12, w - 24, h - 28, r - 8);
  cairo_clip(cr);
  SetSourceColor(cr, {1, 0.8f, 1, 0.05f});
  cairo_set_line_width(cr, 2);
  for (double d = -h; d < w + h; d += 36) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + h, h);
    cairo_move_to(cr, d + h, 0);
    cairo_line_to(cr, d, h);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintTitle(cairo_t* cr, double w, double h) {
  // A ruby ribbon with gold edges and gold lettering.
  cairo_move_to(cr, 0, h * 0.2);
  cairo_line_to(cr, 34, h * 0.2);
  cairo_line_to(cr, 34, h * 0.92);
  cairo_line_to(cr, 0, h * 0.92);
  cairo_line_to(cr, 14, h * 0.56);
  cairo_close_path(cr);
  cairo_move_to(cr, w, h * 0.2);
  cairo_line_to(cr, w - 34, h * 0.2);
  cairo_line_to(cr, w - 34, h * 0.92);
  cairo_line_to(cr, w, h * 0.92);
  cairo_line_to(cr, w - 14, h * 0.56);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, Color::FromBytes(170, 16, 60)}, {1, Color::FromBytes(90, 4, 36)}}));
  // Covers the inner 10 pixels of both tails, which run to 34 while the ribbon starts at 24, so
  // they seem to come from behind it.
  RoundedRectPath(cr, 24, 4, w - 48, h - 16, 18);
  FillWith(cr, LinearGradient(0, 4, 0, h - 12, {{0, Color::FromBytes(236, 60, 104)}, {0.5, Color::FromBytes(186, 18, 66)},
                                                 {1, Color::FromBytes(110, 6, 44)}}), true);
  cairo_pattern_t* p = LinearGradient(0, 4, 0, h - 12, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  RoundedRectPath(cr, 36, 10, w - 72, (h - 28) * 0.45, 12);
  FillWith(cr, LinearGradient(0, 10, 0, 10 + (h - 28) * 0.45, {{0, {1, 1, 1, 0.35f}}, {1, {1, 1, 1, 0.02f}}}));
  TextStyle t;
  t.size = h * 0.42;
  t.color = Color::FromBytes(255, 226, 120);
  t.outline = Color::FromBytes(80, 10, 30);
  t.outlineWidth = 3;
  DrawCenteredText(cr, "MEMORY BONUS", w / 2, h * 0.45, t);
}

// Stacks shadow, gold, coloured face and a gloss on the top 45 percent. The shadow ends at h - 2
// and the gold at h - 5, so 3 pixels of shadow show below.
void PaintPill(cairo_t* cr, double w, double h, Color top, Color bottom) {
  const double r = h / 2 - 3;
  RoundedRectPath(cr, 3, 5, w - 6, h - 7, r);
  SetSourceColor(cr, {0, 0, 0, 0.4f});
  cairo_fill(cr);
  RoundedRectPath(cr, 2, 2, w - 4, h - 7, r);
  FillWith(cr, LinearGradient(0, 2, 0, h - 5, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 5, 5, w - 10, h - 13, r - 3);
  FillWith(cr, LinearGradient(0, 5, 0, h - 8, {{0, top}, {1, bottom}}));
  RoundedRectPath(cr, 10, 7, w - 20, (h - 13) * 0.45, (r - 3) * 0.7);
  FillWith(cr, LinearGradient(0, 7, 0, 7 + (h - 13) * 0.45, {{0, {1, 1, 1, 0.5f}}, {1, {1, 1, 1, 0.05f}}}));
}

void PaintPanel(cairo_t* cr, double w, double h) {
  const double r = 24;
  RoundedRectPath(cr, 6, 10, w - 12, h - 12, r);
  SetSourceColor(cr, {0, 0, 0, 0.5f});
  cairo_fill(cr);
  RoundedRectPath(cr, 3, 3, w - 6, h - 10, r);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.45, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 9, 9, w - 18, h - 22, r - 6);
  FillWith(cr, LinearGradient(0, 9, 0, h - 13, {{0, Color::FromBytes(96, 36, 168)}, {1, Color::FromBytes(34, 8, 72)}}));
  // The sheen is a quarter of the height but at most 40 pixels; the 150 pixel panel gets 37.5.
  RoundedRectPath(cr, 16, 14, w - 32, std::min(40.0, h * 0.25), r - 10);
  FillWith(cr, LinearGradient(0, 14, 0, 54, {{0, {1, 1, 1, 0.14f}}, {1, {1, 1, 1, 0}}}));
}

// A burst of gold light behind the win.
void PaintBurst(cairo_t* cr, double s) {
  const double c = s / 2;
  for (int i = 0; i < 16; ++i) {
    const double a = 2 * kPi * i / 16, half = kPi / 40;
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + c * std::cos(a - half), c + c * std::sin(a - half));
    cairo_line_to(cr, c + c * std::cos(a + half), c + c * std::sin(a + half));
    cairo_close_path(cr);
  }
  FillWith(cr, RadialGradient(c, c, 4, c, {{0, {1, 0.92f, 0.5f, 0.75f}}, {1, {1, 0.8f, 0.3f, 0}}}));
}

struct Picture {
  const char* name;
  Vec2 size;
  ArtLibrary::Painter paint;
};

// The tiles are kept with the engine, so a missing picture is logged once per path and not on each
// request. MemorySprite asks the registry first, so a picture added later is used in place of the
// tile.
SpritePtr Fallback(const std::string& path) {
  struct StandIns {
    std::map<std::string, SpritePtr> tiles;
  };
  auto& tiles = Engine::Get().State<StandIns>().tiles;
  if (auto it = tiles.find(path); it != tiles.end()) return it->second;
  Log::Error(Str("The picture \"", path, "\" is not loaded; a flat tile stands in."));
  auto tile = Sprite::FromTexture(Texture::Solid(path, 64, 64, Color::FromBytes(90, 60, 140)));
  tile->name = path;
  tiles[path] = tile;
  return tile;
}

// A fixed hash of i in place of a random generator, so a clip comes out the same each time it is
// made. The multiplications are meant to wrap, as unsigned ones do. The low 16 bits map 0 to -1
// and 65535 to 1.
float Noise(uint32_t i) {
  uint32_t k = i * 2654435761u;
  k ^= k >> 13;
  k *= 0x5bd1e995u;
  k ^= k >> 15;
  return static_cast<float>(k & 0xffff) / 32767.5f - 1.0f;
}

}  // namespace

void InstallMemoryArt(ArtLibrary& art, ResourceRegistry& registry) {
  const std::vector<Picture> pictures = {
      {"back", {220, 220}, [](cairo_t* cr) { PaintBack(cr, 220); }},
      {"core", {220, 220},
       [](cairo_t* cr) {
         RoundedRectPath(cr, 4, 4, 212, 212, 26);
         SetSourceColor(cr, Color::FromBytes(22, 8, 34));
         cairo_fill(cr);
       }},
      {"cursor", {240, 240}, [](cairo_t* cr) { PaintCursor(cr, 240); }},
      {"title", {400, 86}, [](cairo_t* cr) { PaintTitle(cr, 400, 86); }},
      {"button_back", {104, 52},
       [](cairo_t* cr) { PaintPill(cr, 104, 52, Color::FromBytes(170, 110, 255), Color::FromBytes(70, 26, 140)); }},
      {"button_collect", {240, 72},
       [](cairo_t* cr) { PaintPill(cr, 240, 72, Color::FromBytes(110, 230, 120), Color::FromBytes(14, 126, 52)); }},
      {"panel", {456, 150}, [](cairo_t* cr) { PaintPanel(cr, 456, 150); }},
      {"burst", {300, 300}, [](cairo_t* cr) { PaintBurst(cr, 300); }},
  };
  for (const Picture& p : pictures) art.AddPainted(kPrefix + p.name, p.size, p.paint, registry);
}

// Does its work once per symbol: when the path is registered it returns before touching the disk.
// An unreadable file still gets a picture, with the name on it, so later calls don't try the file
// again.
void EnsureMemoryFace(ArtLibrary& art, ResourceRegistry& registry, const std::filesystem::path& dataDir,
                      const std::string& symbol) {
  const std::string path = kPrefix + "face_" + symbol;
  if (registry.Has(path)) return;
  SvgPtr svg = OpenSvg(dataDir / "art" / "slots" / (symbol + ".svg"));
  art.AddPainted(path, {220, 220}, [svg, symbol](cairo_t* cr) { PaintFace(cr, 220, svg, symbol); }, registry);
}

// The height depends on the row count, so each count has its own picture: 4 rows give 387 x 512
// pixels.
void EnsureMemoryBoard(ArtLibrary& art, ResourceRegistry& registry, int rows) {
  const std::string path = kPrefix + "board_" + std::to_string(rows);
  if (registry.Has(path)) return;
  // 100 pixels a world unit: three columns and `rows` rows 1.17 apart, with a frame.
  const float w = 3 * 117 + 36, h = static_cast<float>(rows) * 117 + 44;
  art.AddPainted(path, {w, h}, [w, h](cairo_t* cr) { PaintBoard(cr, w, h); }, registry);
}

namespace art {

SpritePtr MemorySprite(std::string_view name) {
  const std::string path = kPrefix + std::string(name);
  ResourceRegistry& registry = Resources::Registry();
  if (registry.Has(path)) {
    if (auto s = registry.Load<Sprite>(path)) return s;
  }
  return Fallback(path);
}

TexturePtr MemoryTexture(std::string_view name) { return MemorySprite(name)->texture; }

// The first call under an engine computes the clip and later ones share it; with no engine it is
// computed on each call. low and band carry over between samples, so the loop has to run in order.
AudioClipPtr CardFlipClip() {
  return PerEngine<AudioClipPtr>([] {
    auto c = std::make_shared<AudioClip>();
    c->name = "CardFlip";
    const int n = static_cast<int>(0.22f * 44100);
    c->samples.resize(n);
    float low = 0, band = 0;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / 44100.0f;
      // A swish of filtered noise that brightens as the card turns, then the tap of it landing.
      const float cut = 0.05f + 0.35f * std::min(1.0f, t / 0.12f);
      // A one-pole low-pass that follows the noise faster as cut grows: 0.05 at the start, 0.225
      // at 0.06 s, 0.40 from 0.12 s on. Subtracting the slower band further down takes out the
      // deep part.
      low += cut * (Noise(static_cast<uint32_t>(i)) - low);
      band += 0.5f * (low - band);
      // The sine starts at zero, peaks at 0.07 s and is back at zero at 0.14 s, where the min
      // holds it, so the swish ends as the tap begins.
      const float swish = (low - band) * std::sin(kPi * std::min(1.0f, t / 0.14f)) * 1.6f;
      const float tt = t - 0.14f;
      // By the clip's end, 0.08 s after the tap starts, exp(-7.2) is under 0.001, so the sound
      // doesn't stop with a click.
      const float tap = tt > 0 ? std::exp(-tt * 90) * (0.6f * SineAt(380, tt) + 0.4f * Noise(static_cast<uint32_t>(i) * 7u)) : 0.0f;
      c->samples[i] = std::clamp(0.55f * swish + 0.45f * tap, -1.0f, 1.0f);
    }
    return c;
  });
}

AudioClipPtr MemoryWinClip() {
  return PerEngine<AudioClipPtr>([] {
    auto c = std::make_shared<AudioClip>();
    c->name = "MemoryWin";
    const int n = static_cast<int>(1.6f * 44100);
    c->samples.resize(n);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / 44100.0f;
      float v = 0;
      for (int k = 0; k < 4; ++k) {
        // The notes enter at 0, 0.09, 0.18 and 0.27 s and ring on together.
        const float start = 0.09f * static_cast<float>(k);
        if (t < start) continue;
        const float u = t - start;
        // Rises to full in 1/60 s so a note doesn't start with a click, then decays; the first
        // note is down to 3 percent at the end.
        const float env = std::min(1.0f, u * 60) * std::exp(-u * 2.2f);
        v += env * (0.55f * SineAt(notes[k], u) + 0.25f * SineAt(notes[k] * 2, u) + 0.1f * SineAt(notes[k] * 3, u));
      }
      // Sparkle on top once the chord stands.
      if (t > 0.36f) v += 0.12f * std::exp(-(t - 0.36f) * 3) * SineAt(2093 + 40 * SineAt(7, t), t) * (0.5f + 0.5f * SineAt(18, t));
      // Four notes weighted 0.55 + 0.25 + 0.1 could add up to 3.6, which the factor 0.3 brings to
      // 1.08, so the clamp is there for a rare peak.
      c->samples[i] = std::clamp(0.3f * v, -1.0f, 1.0f);
    }
    return c;
  });
}

}  // namespace art
}  // namespace zen
