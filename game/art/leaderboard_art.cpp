/*
 * Paints the leaderboard screen's pictures and hands their textures out by name. Pictures lists a
 * name, size and painter for each one, InstallLeaderboardArt registers that list under the shared
 * prefix, and LeaderboardTexture looks up under the same prefix, so installation has to come
 * first. Sizes come from GUI units scaled by kX and kY, and the painters draw in the resulting
 * pixels. The states of a button or field are separate pictures of equal size, so switching
 * between them moves nothing.
 */
#include "game/art/leaderboard_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/art/paint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zen {

namespace {

const Color kGoldLight = Color::FromBytes(255, 236, 150);
const Color kGold = Color::FromBytes(244, 190, 48);
const Color kGoldDark = Color::FromBytes(150, 92, 6);

const std::string kPrefix = "art/leaderboard/";

// The GUI's 350 x 584 units cover the 480 x 800 reference screen; pictures
// are painted at their size on that screen so they stay sharp.
constexpr double kX = 480.0 / 350.0, kY = 800.0 / 584.0;

void Rays(cairo_t* cr, double ox, double oy, double len, int n, Color c) {
  for (int i = 0; i < n; ++i) {
    // Each ray is pi / n wide, half of its share of the circle, so rays and gaps are equal: with n
    // = 20 both are 9 degrees.
    double a = 2 * kPi * i / n, half = kPi / (2 * n);
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, ox + len * std::cos(a - half), oy + len * std::sin(a - half));
    cairo_line_to(cr, ox + len * std::cos(a + half), oy + len * std::sin(a + half));
    cairo_close_path(cr);
  }
  FillWith(cr, RadialGradient(ox, oy, 10, len, {{0, c}, {1, c.WithAlpha(0)}}));
}

// Drawn in units where the band is 40 wide, then scaled by s / 40 about (cx, cy). The side tips
// reach 22 out, so s = 36 gives a crown 39.6 pixels across, not counting the outline. Line widths
// scale too, and the save and restore keep the scale from reaching later drawing.
void Crown(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s / 40, s / 40);
  const double pts[][2] = {{-20, 10}, {-22, -10}, {-10, 0}, {0, -16}, {10, 0}, {22, -10}, {20, 10}};
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  for (int i = 1; i < 7; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  FillWith(cr, LinearGradient(0, -16, 0, 10, {{0, Color::FromBytes(255, 250, 210)}, {0.5, kGold}, {1, kGoldDark}}),
           true);
  SetSourceColor(cr, Color::FromBytes(90, 40, 0));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_rectangle(cr, -20, 11, 40, 5);
  FillWith(cr, LinearGradient(0, 11, 0, 16, {{0, kGold}, {1, kGoldDark}}));
  const double gems[][2] = {{-22, -10}, {0, -16}, {22, -10}};
  for (auto& g : gems) {
    cairo_arc(cr, g[0], g[1], 3, 0, 2 * kPi);
    FillWith(cr, RadialGradient(g[0] - 1, g[1] - 1, 0.3, 3, {{0, {1, 0.8f, 0.9f, 1}}, {1, Color::FromBytes(200, 20, 90)}}));
  }
  cairo_restore(cr);
}

// Layers go from back to front: gradient, rays, pink glow, stars, title, then the panel, which
// covers what lies under it. Star positions are fixed pixels for a 480 x 800 picture and don't
// follow w and h.
void Backdrop(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillWith(cr, LinearGradient(0, 0, 0, h,
                              {{0, Color::FromBytes(60, 18, 108)}, {0.5, Color::FromBytes(30, 8, 64)},
                               {1, Color::FromBytes(12, 2, 30)}}));
  Rays(cr, w / 2, 40, h * 1.1, 20, {1, 0.85f, 1, 0.09f});
  cairo_arc(cr, w / 2, 40, 230, 0, 2 * kPi);
  FillWith(cr, RadialGradient(w / 2, 40, 0, 230,
                              {{0, Color::FromBytes(255, 120, 200, 80)}, {1, Color::FromBytes(255, 80, 160, 0)}}));
  const double stars[][2] = {{40, 30}, {440, 60}, {20, 300}, {460, 420}, {30, 650}, {450, 760}, {110, 70}, {370, 20}};
  for (auto& p : stars) {
    cairo_arc(cr, p[0], p[1], 6, 0, 2 * kPi);
    FillWith(cr, RadialGradient(p[0], p[1], 0, 6, {{0, {1, 0.95f, 0.85f, 0.6f}}, {1, {1, 0.9f, 0.8f, 0}}}));
    cairo_arc(cr, p[0], p[1], 1.2, 0, 2 * kPi);
    SetSourceColor(cr, {1, 1, 0.95f, 0.9f});
    cairo_fill(cr);
  }

  // Title: a crown in a glow above the word.
  cairo_arc(cr, w / 2, 24, 34, 0, 2 * kPi);
  FillWith(cr, RadialGradient(w / 2, 24, 0, 34, {{0, {1, 0.9f, 0.5f, 0.45f}}, {1, {1, 0.8f, 0.3f, 0}}}));
  Crown(cr, w / 2, 22, 36);
  TextStyle t;
  t.size = 30;
  t.color = kGoldLight;
  t.outline = Color::FromBytes(70, 12, 40);
  t.outlineWidth = 2.2;
  DrawCenteredText(cr, "LEADERBOARD", w / 2, 62, t);

  // The board's panel: a gold rim round a dark glass, under everything below the title.
  const double top = (kLeaderTitleSpace - 4) * kY, left = 1, right = w - 1, bottom = h - 3;
  // A soft shadow, 3 pixels lower than the panel, made of six stacked sheets with the largest
  // first. The outermost edge gets one layer of 0.07; where all six overlap, the darkness adds up
  // to 1 - 0.93^6 = 0.35.
  for (int i = 6; i >= 1; --i) {
    RoundedRectPath(cr, left - i, top - i + 3, right - left + 2 * i, bottom - top + 2 * i, 18 + i);
    SetSourceColor(cr, {0, 0, 0, 0.07f});
    cairo_fill(cr);
  }
  // The panel starts at (62 - 4) * 800 / 584 = 79.5 pixels, so a change to kLeaderTitleSpace moves
  // it while the painted title stays put.
  RoundedRectPath(cr, left, top, right - left, bottom - top, 18);
  FillWith(cr, LinearGradient(0, top, 0, bottom, {{0, kGoldLight}, {0.3, kGold}, {1, kGoldDark}}));
  // Leaves 3 pixels of gold showing as the rim; the radius shrinks by the same 3 so the corners
  // stay parallel.
  RoundedRectPath(cr, left + 3, top + 3, right - left - 6, bottom - top - 6, 15);
  FillWith(cr, LinearGradient(0, top, 0, bottom,
                              {{0, Color::FromBytes(40, 12, 80, 245)}, {1, Color::FromBytes(14, 4, 34, 250)}}));
  RoundedRectPath(cr, left + 12, top + 8, right - left - 24, 46, 10);
  FillWith(cr, LinearGradient(0, top + 8, 0, top + 54, {{0, {1, 1, 1, 0.10f}}, {1, {1, 1, 1, 0}}}));
}

// A table cell: a rounded strip between two colours with a thin rim.
void Cell(cairo_t* cr, double w, double h, Color top, Color bottom, Color rim) {
  // For cells under 18 pixels tall the corner shrinks to a third of the height. A row is 20 * 800
  // / 584 = 27.4 tall, so it gets the full 6.
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, std::min(6.0, h / 3));
  FillWith(cr, LinearGradient(0, 1, 0, h - 1, {{0, top}, {1, bottom}}), true);
  SetSourceColor(cr, rim);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void CloseButton(cairo_t* cr, double w, double h, float light) {
  // The factor is applied to the red face alone, so rim and gloss look the same in all three
  // states. The clamp holds bright channels at 1: with 1.25, red 250 stops at 255 while green 90
  // becomes 112.
  auto shade = [light](Color c) { return Color{Clamp01(c.r * light), Clamp01(c.g * light), Clamp01(c.b * light), c.a}; };
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {1, kGoldDark}}));
  RoundedRectPath(cr, 3, 3, w - 6, h - 6, h / 2 - 3);
  FillWith(cr, LinearGradient(0, 3, 0, h - 3,
                              {{0, shade(Color::FromBytes(250, 90, 110))}, {1, shade(Color::FromBytes(150, 10, 40))}}));
  RoundedRectPath(cr, 6, 4, w - 12, (h - 8) * 0.42, (h - 8) * 0.2);
  FillWith(cr, LinearGradient(0, 4, 0, 4 + (h - 8) * 0.42, {{0, {1, 1, 1, 0.5f}}, {1, {1, 1, 1, 0.05f}}}));
}

// The name field: a dark well with a gold rim, brighter while typing.
void Field(cairo_t* cr, double w, double h, bool focused) {
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, 6);
  // Focus changes just the top colour of the rim; the well and the size stay the same.
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, focused ? Color::FromBytes(255, 246, 200) : kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 3, 3, w - 6, h - 6, 4.5);
  FillWith(cr, LinearGradient(0, 3, 0, h - 3, {{0, Color::FromBytes(8, 2, 20)}, {1, Color::FromBytes(40, 16, 72)}}));
}

// "Save Score": a glossy gold pill.
void GoldButton(cairo_t* cr, double w, double h, float light) {
  auto shade = [light](Color c) { return Color{Clamp01(c.r * light), Clamp01(c.g * light), Clamp01(c.b * light), c.a}; };
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, Color::FromBytes(255, 250, 220)}, {1, Color::FromBytes(120, 70, 0)}}));
  RoundedRectPath(cr, 2.5, 2.5, w - 5, h - 5, h / 2 - 2.5);
  // This layer alone takes the light factor, so the rim and gloss don't change on hover or press.
  FillWith(cr, LinearGradient(0, 2.5, 0, h - 2.5, {{0, shade(kGoldLight)}, {0.55, shade(kGold)}, {1, shade(kGoldDark)}}));
  RoundedRectPath(cr, 7, 4, w - 14, (h - 8) * 0.45, (h - 8) * 0.22);
  FillWith(cr, LinearGradient(0, 4, 0, 4 + (h - 8) * 0.45, {{0, {1, 1, 1, 0.55f}}, {1, {1, 1, 1, 0.05f}}}));
}

// One entry for AddPainted. The name has no prefix yet, and the painter carries its own copy of
// the size, since it is called with a Cairo context alone.
struct Picture {
  std::string name;
  Vec2 size;
  ArtLibrary::Painter paint;
};

std::vector<Picture> Pictures() {
  std::vector<Picture> out;
  out.push_back({"back", {480, 800}, [](cairo_t* cr) { Backdrop(cr, 480, 800); }});
  const float widths[] = {kLeaderRankWidth, kLeaderNameWidth, kLeaderScoreWidth};
  const double h = kLeaderRowHeight * kY;
  for (float gw : widths) {
    const double w = gw * kX;
    // The GUI width, cut to a whole number, is part of the name: 190 gives header_190, row_190 and
    // own_190. Changing a width in the header renames its pictures, and two columns of equal width
    // would share a name.
    const std::string n = std::to_string(static_cast<int>(gw));
    Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    // The sizes are captured by value because the painters run after Pictures has returned.
    out.push_back({"header_" + n, size, [w, h](cairo_t* cr) {
                     Cell(cr, w, h, kGoldLight, kGold, kGoldDark);
                   }});
    out.push_back({"row_" + n, size, [w, h](cairo_t* cr) {
                     Cell(cr, w, h, Color::FromBytes(88, 46, 150, 200), Color::FromBytes(50, 20, 96, 200),
                          Color::FromBytes(160, 120, 230, 90));
                   }});
    out.push_back({"own_" + n, size, [w, h](cairo_t* cr) {
                     Cell(cr, w, h, Color::FromBytes(200, 40, 110, 230), Color::FromBytes(110, 10, 60, 230),
                          kGold.WithAlpha(0.9f));
                   }});
  }
  // 100 * 480 / 350 = 137.1 pixels wide. The widths of the field and the buttons are set here, not
  // in the header, which holds just their height.
  const Vec2 field{static_cast<float>(100 * kX), static_cast<float>(kLeaderControlHeight * kY)};
  out.push_back({"field", field, [field](cairo_t* cr) { Field(cr, field.x, field.y, false); }});
  out.push_back({"field_focus", field, [field](cairo_t* cr) { Field(cr, field.x, field.y, true); }});
  const Vec2 save{static_cast<float>(80 * kX), static_cast<float>(kLeaderControlHeight * kY)};
  out.push_back({"save", save, [save](cairo_t* cr) { GoldButton(cr, save.x, save.y, 1.0f); }});
  out.push_back({"save_hover", save, [save](cairo_t* cr) { GoldButton(cr, save.x, save.y, 1.12f); }});
  out.push_back({"save_active", save, [save](cairo_t* cr) { GoldButton(cr, save.x, save.y, 0.8f); }});
  const Vec2 close{static_cast<float>(28 * kX), static_cast<float>(20 * kY)};
  out.push_back({"close", close, [close](cairo_t* cr) { CloseButton(cr, close.x, close.y, 1.0f); }});
  out.push_back({"close_hover", close, [close](cairo_t* cr) { CloseButton(cr, close.x, close.y, 1.25f); }});
  out.push_back({"close_active", close, [close](cairo_t* cr) { CloseButton(cr, close.x, close.y, 0.75f); }});
  return out;
}

}  // namespace

void InstallLeaderboardArt(ArtLibrary& art, ResourceRegistry& registry) {
  for (Picture& p : Pictures()) art.AddPainted(kPrefix + p.name, p.size, std::move(p.paint), registry);
}

namespace art {

TexturePtr LeaderboardTexture(std::string_view name) {
  const std::string path = "textures/" + kPrefix + std::string(name);
  if (Resources::Registry().Has(path))
    if (auto t = Resources::Registry().Load<Texture>(path)) return t;
  Log::Error(Str("The picture \"", path, "\" is not loaded"));
  return nullptr;
}

}  // namespace art
}  // namespace zen
