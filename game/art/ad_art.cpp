// Sections: [helpers] [plates] [offers] [pictures] [sounds]
#include "game/art/ad_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/art/paint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/art/sounds.h"
#include "game/art/game_art.h"

namespace zen {

namespace {

// Paints the house ads' pictures with Cairo, names them for the art library and synthesises their
// two sounds. Pictures() builds a table of name, size and painter; InstallAdArt hands each entry
// to the library under the prefix below, and AdTexture later finds the result in the resource
// registry under "textures/" plus the same prefix. InstallAdArt therefore has to come first, or
// AdTexture falls back to a flat tile kept in the engine's state. Painters work from the top left
// corner in pixels, y down, and put their layers on from back to front.
const std::string kPrefix = "art/ads/";

const Color kGoldLight = Color::FromBytes(255, 238, 160);
const Color kGold = Color::FromBytes(246, 192, 50);
const Color kGoldDark = Color::FromBytes(150, 90, 8);
const Color kVioletTop = Color::FromBytes(78, 30, 134);
const Color kVioletBottom = Color::FromBytes(24, 6, 54);
const Color kBulb = Color::FromBytes(255, 244, 200);

// ---- [helpers] ------------------------------------------------------------

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, float alpha) {
  // Stacks six ever smaller black shapes of alpha / 6, so the shadow is darkest where all of them
  // overlap and thins out over `spread` pixels. The layers blend rather than add up: an alpha of
  // 0.5 gives 1 - (1 - 0.083)^6, about 0.41, in the middle.
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    const double g = spread * i / steps;
    RoundedRectPath(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    SetSourceColor(cr, {0, 0, 0, alpha / steps});
    cairo_fill(cr);
  }
}

// A marquee bulb: a warm halo and a bright middle.
void Bulb(cairo_t* cr, double x, double y, double r, bool warm) {
  const Color c = warm ? Color::FromBytes(255, 200, 90) : kBulb;
  cairo_arc(cr, x, y, r * 2.2, 0, 2 * kPi);
  // The outer stop keeps the bulb's colour and drops just the alpha, so the halo fades out without
  // turning grey.
  FillWith(cr, RadialGradient(x, y, 0, r * 2.2, {{0, {c.r, c.g, c.b, 0.55f}}, {1, {c.r, c.g, c.b, 0}}}));
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  // The gradient's centre sits up and to the left of the bulb's, which reads as a highlight on a
  // round glass.
  FillWith(cr, RadialGradient(x - r * 0.3, y - r * 0.3, 0, r, {{0, {1, 1, 1, 1}}, {1, c}}));
}

// Bulbs evenly along a rounded rectangle's straight edges.
void BulbRim(cairo_t* cr, double x, double y, double w, double h, double inset, double spacing, double r) {
  int k = 0;
  // Counts the gaps, rounded down, so bulbs sit at least `spacing` apart while one full gap fits.
  // On the 440 wide plate w is 419: (419 - 52) / 30 gives 12 gaps, hence 13 bulbs about 30.6
  // apart. The floor of 1 keeps the division by `across` valid on a tiny rim.
  const int across = std::max(1, static_cast<int>((w - 2 * inset) / spacing));
  const int down = std::max(1, static_cast<int>((h - 2 * inset) / spacing));
  for (int i = 0; i <= across; ++i) {
    const double bx = x + inset + (w - 2 * inset) * i / across;
    Bulb(cr, bx, y, r, (k++ % 2) == 0);
    // k has already moved on here, so a bulb and the one facing it across the plate always differ
    // in warmth.
    Bulb(cr, bx, y + h, r, (k % 2) == 0);
  }
  // Both ends are left out, which keeps the corners open: 17 gaps give 16 bulbs on each side. k
  // carries on from the rows above.
  for (int i = 1; i < down; ++i) {
    const double by = y + inset + (h - 2 * inset) * i / down;
    Bulb(cr, x, by, r, (k++ % 2) == 0);
    Bulb(cr, x + w, by, r, (k % 2) == 0);
  }
}

// A button in five layers: shadow, light rim, coloured face, gloss over the upper part, then the
// label. The rim ends at h - 5, and the pixels under it belong to the shadow. With a null label
// the pill stays blank.
void GlossyPill(cairo_t* cr, double w, double h, Color top, Color bottom, const char* label = nullptr) {
  // h / 2 - 4 is half the rim's height of h - 8, so the ends can become half circles but the
  // radius never exceeds what fits: 70 high gives the cap of 28, 44 high gives 18. The face uses r
  // - 3, inset by the same 3, to keep the corners concentric.
  const double r = std::min(h / 2 - 4, 28.0);
  SoftShadow(cr, 4, 7, w - 8, h - 10, r, 3, 0.5f);
  RoundedRectPath(cr, 3, 3, w - 6, h - 8, r);
  FillWith(cr, LinearGradient(0, 3, 0, h - 5, {{0, {1, 1, 1, 0.95f}}, {1, Shade(bottom, 0.7f)}}));
  RoundedRectPath(cr, 6, 6, w - 12, h - 14, r - 3);
  FillWith(cr, LinearGradient(0, 6, 0, h - 8, {{0, Shade(top, 1.12f)}, {0.55, top}, {1, bottom}}));
  // The gloss covers 42% of the face's height and still has a little white at its lower edge,
  // which leaves the visible break of a polished surface.
  RoundedRectPath(cr, 12, 8, w - 24, (h - 14) * 0.42, (r - 3) * 0.7);
  FillWith(cr, LinearGradient(0, 8, 0, 8 + (h - 14) * 0.42, {{0, {1, 1, 1, 0.55f}}, {1, {1, 1, 1, 0.06f}}}));
  if (label) {
    TextStyle t;
    // Text and outline scale with the button: at 70 high the letters are 25.2 and the outline
    // about 4.
    t.size = h * 0.36;
    t.color = Color::White();
    t.outline = Shade(bottom, 0.55f);
    t.outlineWidth = t.size * 0.16;
    DrawCenteredText(cr, label, w / 2, h / 2 - 2, t);
  }
}

// The outline is 12% of the letter size, so 24 gets 2.88.
TextStyle Outlined(double size, Color color, Color outline) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.outline = outline;
  s.outlineWidth = size * 0.12;
  return s;
}

// ---- [plates] -------------------------------------------------------------

// The big plate: gold rim lit by bulbs, violet inside, a sheen at the top.
void Panel(cairo_t* cr, double w, double h, double bulbSpacing = 30) {
  // Each inner shape is inset by `rim` and its radius is reduced by the same amount, so the gold
  // has one width round the corners too. At 440 x 600 the gold spans 6 to 434 by 5 to 591 and the
  // violet 15 to 425 by 14 to 582.
  const double r = 30, rim = 9;
  SoftShadow(cr, 8, 10, w - 16, h - 18, r, 7, 0.6f);
  RoundedRectPath(cr, 6, 5, w - 12, h - 14, r);
  FillWith(cr, LinearGradient(0, 5, 0, h - 9, {{0, kGoldLight}, {0.4, kGold}, {0.75, Shade(kGold, 0.8f)}, {1, kGoldDark}}));
  const double in = 6 + rim;
  RoundedRectPath(cr, in, 5 + rim, w - 2 * in, h - 14 - 2 * rim, r - rim);
  // The final `true` keeps the path after filling, and the dark line below is stroked along it.
  FillWith(cr, LinearGradient(0, 5 + rim, 0, h - 9 - rim, {{0, kVioletTop}, {0.6, Shade(kVioletTop, 0.6f)}, {1, kVioletBottom}}),
           true);
  SetSourceColor(cr, Color::FromBytes(60, 24, 0, 200));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Light rays from behind the title.
  cairo_save(cr);
  RoundedRectPath(cr, in, 5 + rim, w - 2 * in, h - 14 - 2 * rim, r - rim);
  // The rays are as long as the plate is high and would run over the rim, so they are cut to the
  // violet area. The clip has to be gone again before BulbRim, whose bulbs sit on the rim outside
  // it.
  cairo_clip(cr);
  const double ox = w / 2, oy = h * 0.2;
  for (int i = 0; i < 16; ++i) {
    // Sixteen rays stand 22.5 degrees apart and each is 9 degrees wide, 4.5 to either side of its
    // axis.
    const double a = 2 * kPi * i / 16, half = kPi / 40;
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, ox + h * std::cos(a - half), oy + h * std::sin(a - half));
    cairo_line_to(cr, ox + h * std::cos(a + half), oy + h * std::sin(a + half));
    cairo_close_path(cr);
  }
  // The light is fully transparent at 0.7 h, well before the rays' far ends at h, so their
  // straight ends don't show.
  FillWith(cr, RadialGradient(ox, oy, 10, h * 0.7, {{0, {1, 0.85f, 1, 0.12f}}, {1, {1, 0.85f, 1, 0}}}));
  cairo_restore(cr);
  // The sheen's shape runs from y = 20 to 90 while its gradient is clear from y = 84 on, which
  // hides the lower edge.
  RoundedRectPath(cr, in + 8, 5 + rim + 6, w - 2 * in - 16, 70, r - rim - 4);
  FillWith(cr, LinearGradient(0, 5 + rim, 0, 5 + rim + 70, {{0, {1, 1, 1, 0.12f}}, {1, {1, 1, 1, 0}}}));
  // Insetting by half the rim puts the bulbs' centres on the middle of the gold band.
  BulbRim(cr, 6 + rim / 2, 5 + rim / 2, w - 12 - rim, h - 14 - rim, 26, bulbSpacing, 2.6);
}

// The title ribbon with pointed ends, as over the boost panel.
void Ribbon(cairo_t* cr, double w, double h, const char* text) {
  // Builds the ribbon's outline shrunk by g, so one shape serves the shadow, the gold edge (g = 0)
  // and the red face (g = 4). Filling uses up a path, hence the fresh call for each layer.
  auto path = [&](double g) {
    cairo_move_to(cr, 2 + g, h / 2);
    cairo_line_to(cr, 26 + g * 0.5, 4 + g);
    cairo_line_to(cr, w - 26 - g * 0.5, 4 + g);
    cairo_line_to(cr, w - 2 - g, h / 2);
    cairo_line_to(cr, w - 26 - g * 0.5, h - 6 - g);
    cairo_line_to(cr, 26 + g * 0.5, h - 6 - g);
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  // The shadow is the same outline moved down by 3; the save and restore around it keep the shift
  // away from the ribbon itself.
  cairo_translate(cr, 0, 3);
  path(0);
  SetSourceColor(cr, {0, 0, 0, 0.35f});
  cairo_fill(cr);
  cairo_restore(cr);
  path(0);
  FillWith(cr, LinearGradient(0, 4, 0, h - 6, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  path(4);
  FillWith(cr, LinearGradient(0, 8, 0, h - 10,
                              {{0, Color::FromBytes(255, 110, 150)}, {0.5, Color::FromBytes(222, 30, 86)},
                               {1, Color::FromBytes(130, 8, 50)}}));
  cairo_rectangle(cr, 30, 9, w - 60, (h - 18) * 0.4);
  FillWith(cr, LinearGradient(0, 9, 0, 9 + (h - 18) * 0.4, {{0, {1, 1, 1, 0.35f}}, {1, {1, 1, 1, 0}}}));
  // The ribbon's body spans y = 4 to h - 6, so its middle, and that of the text, is h / 2 - 1
  // rather than h / 2.
  DrawCenteredText(cr, text, w / 2, h / 2 - 1, Outlined(24, Color::FromBytes(255, 242, 190), Color::FromBytes(90, 0, 34)));
}

// The slim bottom banner: gold edge, magenta to violet, bulbs along it.
void Banner(cairo_t* cr, double w, double h) {
  // The gold edge is what remains visible once the second shape, inset by another 2.5, is laid
  // over this one.
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, 10);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 3.5, 3.5, w - 7, h - 7, 8);
  FillWith(cr, LinearGradient(0, 0, w, 0,
                              {{0, Color::FromBytes(150, 20, 96)}, {0.45, Color::FromBytes(86, 24, 140)},
                               {1, Color::FromBytes(34, 10, 78)}}));
  RoundedRectPath(cr, 6, 4.5, w - 12, (h - 9) * 0.45, 6);
  FillWith(cr, LinearGradient(0, 4, 0, 4 + (h - 9) * 0.45, {{0, {1, 1, 1, 0.22f}}, {1, {1, 1, 1, 0}}}));
  // A few sparkles on the dark end, away from the text.
  const double stars[][2] = {{w * 0.62, h * 0.3}, {w * 0.7, h * 0.72}, {w * 0.55, h * 0.66}};
  for (const auto& p : stars) {
    cairo_arc(cr, p[0], p[1], 3, 0, 2 * kPi);
    FillWith(cr, RadialGradient(p[0], p[1], 0, 3, {{0, {1, 0.95f, 0.8f, 0.7f}}, {1, {1, 0.9f, 0.8f, 0}}}));
  }
}

// The "video screen" of an interstitial or a rewarded panel.
void Screen(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, 18);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 5, 5, w - 10, h - 10, 15);
  FillWith(cr, LinearGradient(0, 5, 0, h - 5, {{0, Color::FromBytes(30, 8, 52)}, {1, Color::FromBytes(8, 2, 20)}}));
  // The glow is not clipped and, at 210 high, its radius of 130.2 reaches past the frame. It has
  // faded to an alpha of about 13 of 255 by the time it crosses the gold at the top.
  cairo_arc(cr, w / 2, h * 0.55, h * 0.62, 0, 2 * kPi);
  FillWith(cr, RadialGradient(w / 2, h * 0.55, 0, h * 0.62,
                              {{0, Color::FromBytes(255, 120, 220, 90)}, {1, Color::FromBytes(120, 40, 200, 0)}}));
}

// Radii of half the height make both shapes capsules. The trough inside the gold is 330 x 24,
// which leaves the 326 x 20 fill 2 pixels on each side when centred; kAdGrooveSize and kAdFillSize
// have to change together.
void Groove(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 5, 5, w - 10, h - 10, (h - 10) / 2);
  FillWith(cr, LinearGradient(0, 5, 0, h - 5, {{0, Color::FromBytes(6, 2, 16)}, {1, Color::FromBytes(46, 18, 80)}}));
}

// A gold capsule with slanted stripes and a gloss, both held inside it by a clip made from the
// same path; that is why the first fill keeps the path.
void Fill(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 0, 0, w, h, h / 2);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, Color::FromBytes(255, 246, 190)}, {0.45, kGold}, {1, Color::FromBytes(214, 120, 10)}}),
           true);
  cairo_save(cr);
  cairo_clip(cr);
  // Stripes 8 wide repeat every 18 and lean to the right by h. Starting at -h brings the first
  // one's top edge to x = 0, so the left end is covered; the surplus at the right is clipped away.
  for (double x = -h; x < w + h; x += 18) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 8, h);
    cairo_line_to(cr, x + 8 + h, 0);
    cairo_line_to(cr, x + h, 0);
    cairo_close_path(cr);
  }
  SetSourceColor(cr, {1, 1, 1, 0.2f});
  cairo_fill(cr);
  // The gloss ends at 1 + 0.4 h, which is 9 for the 20 high fill, exactly where its gradient
  // reaches zero.
  cairo_rectangle(cr, 0, 1, w, h * 0.4);
  FillWith(cr, LinearGradient(0, 0, 0, h * 0.45, {{0, {1, 1, 1, 0.6f}}, {1, {1, 1, 1, 0}}}));
  cairo_restore(cr);
}

// Both colours are translucent, so whatever lies under the tag shows through. The fill preserves
// the path for the thin gold line.
void Tag(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
  SetSourceColor(cr, Color::FromBytes(10, 2, 24, 170));
  cairo_fill_preserve(cr);
  SetSourceColor(cr, Color::FromBytes(246, 192, 50, 150));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A round red button with a white cross.
void CloseButton(cairo_t* cr, double w, double h) {
  // Taking the shorter side keeps the button round in any box. At 54 x 54 the radius is 23 around
  // y = 26, and the shadow, 2 lower and 1 larger, still ends at 52, inside the picture.
  const double cx = w / 2, cy = h / 2 - 1, r = std::min(w, h) / 2 - 4;
  cairo_arc(cr, cx, cy + 2, r + 1, 0, 2 * kPi);
  SetSourceColor(cr, {0, 0, 0, 0.4f});
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillWith(cr, LinearGradient(0, cy - r, 0, cy + r, {{0, kGoldLight}, {1, kGoldDark}}));
  cairo_arc(cr, cx, cy, r - 3, 0, 2 * kPi);
  FillWith(cr, RadialGradient(cx - r * 0.3, cy - r * 0.4, 1, r,
                              {{0, Color::FromBytes(255, 120, 140)}, {0.6, Color::FromBytes(216, 30, 70)},
                               {1, Color::FromBytes(120, 6, 40)}}));
  const double k = r * 0.38;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The cross is drawn twice, 7 wide in dark red and then 4.5 wide in white, which leaves a dark
  // border of 1.25. Stroking consumes the path, so each pass builds it again.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, cx - k, cy - k);
    cairo_line_to(cr, cx + k, cy + k);
    cairo_move_to(cr, cx + k, cy - k);
    cairo_line_to(cr, cx - k, cy + k);
    SetSourceColor(cr, pass == 0 ? Color::FromBytes(90, 0, 30) : Color::White());
    cairo_set_line_width(cr, pass == 0 ? 7 : 4.5);
    cairo_stroke(cr);
  }
}

// ---- [offers] ---------------------------------------------------------------

// Each offer's illustration, centred on the origin and about `s` across.

void WheelPicture(cairo_t* cr, double s, bool small) {
  // Back to front: gold disc, wedges, rim bulbs, hub, pointer. `small` thins the lines and drops
  // the bulbs for the banner's icon.
  const double r = s * 0.46;
  const Color wedges[] = {Color::FromBytes(232, 40, 80), Color::FromBytes(255, 200, 60), Color::FromBytes(130, 60, 220),
                          Color::FromBytes(40, 190, 110), Color::FromBytes(40, 140, 240), Color::FromBytes(255, 120, 40)};
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  FillWith(cr, LinearGradient(0, -r, 0, r, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  const double inner = r * 0.86;
  for (int i = 0; i < 12; ++i) {
    // Angles start at -kPi / 2, the top, as y grows downward. Twelve wedges of 30 degrees take six
    // colours in turn, so opposite wedges match.
    const double a0 = 2 * kPi * i / 12 - kPi / 2, a1 = a0 + 2 * kPi / 12;
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, inner, a0, a1);
    cairo_close_path(cr);
    const Color c = wedges[i % 6];
    FillWith(cr, RadialGradient(0, 0, inner * 0.2, inner, {{0, Shade(c, 1.25f)}, {1, Shade(c, 0.8f)}}), true);
    SetSourceColor(cr, kGoldLight);
    cairo_set_line_width(cr, small ? 0.6 : 1.5);
    cairo_stroke(cr);
  }
  // The bulbs sit at 0.93 r, midway across the gold ring between 0.86 r and r. On a 30 pixel icon
  // they would be about half a pixel in radius, so they are skipped.
  if (!small)
    for (int i = 0; i < 12; ++i) {
      const double a = 2 * kPi * i / 12 - kPi / 2;
      Bulb(cr, (r * 0.93) * std::cos(a), (r * 0.93) * std::sin(a), r * 0.035, i % 2 == 0);
    }
  cairo_arc(cr, 0, 0, r * 0.2, 0, 2 * kPi);
  FillWith(cr, RadialGradient(-r * 0.05, -r * 0.06, 0, r * 0.2, {{0, kGoldLight}, {1, kGoldDark}}));
  // The pointer at the top.
  cairo_move_to(cr, -r * 0.14, -r * 1.04);
  cairo_line_to(cr, r * 0.14, -r * 1.04);
  // The tip reaches in to 0.74 r, over the wedges that end at 0.86 r, so the pointer has to come
  // after them.
  cairo_line_to(cr, 0, -r * 0.74);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, -r * 1.04, 0, -r * 0.74, {{0, Color::FromBytes(255, 120, 140)}, {1, Color::FromBytes(150, 0, 40)}}),
           true);
  SetSourceColor(cr, kGoldLight);
  cairo_set_line_width(cr, small ? 0.6 : 1.5);
  cairo_stroke(cr);
}

// Adds a heart to the path and leaves the painting to the caller. Its two halves mirror each other
// about x; the curves stay well inside their control points, some 0.83 k to either side.
void HeartPath(cairo_t* cr, double x, double y, double k) {
  cairo_move_to(cr, x, y + k * 0.9);
  cairo_curve_to(cr, x - k * 1.3, y + k * 0.1, x - k * 0.9, y - k * 0.9, x, y - k * 0.35);
  cairo_curve_to(cr, x + k * 0.9, y - k * 0.9, x + k * 1.3, y + k * 0.1, x, y + k * 0.9);
  cairo_close_path(cr);
}

// An upside-down heart plus a separate triangle for the stem. Both run clockwise, so under Cairo's
// default winding rule their overlap stays filled; reversing one of them would cut a hole there.
void SpadePath(cairo_t* cr, double x, double y, double k) {
  cairo_move_to(cr, x, y - k * 0.95);
  cairo_curve_to(cr, x + k * 1.3, y - k * 0.1, x + k * 0.9, y + k * 0.9, x, y + k * 0.35);
  cairo_curve_to(cr, x - k * 0.9, y + k * 0.9, x - k * 1.3, y - k * 0.1, x, y - k * 0.95);
  cairo_close_path(cr);
  cairo_move_to(cr, x, y + k * 0.2);
  cairo_line_to(cr, x + k * 0.3, y + k * 0.95);
  cairo_line_to(cr, x - k * 0.3, y + k * 0.95);
  cairo_close_path(cr);
}

// One playing card centred at (dx, 0). The shift comes before the rotation, so the card turns
// about its own centre and not about the picture's.
void Card(cairo_t* cr, double w, double h, double angle, double dx, bool heart, bool small) {
  cairo_save(cr);
  cairo_translate(cr, dx, 0);
  cairo_rotate(cr, angle);
  RoundedRectPath(cr, -w / 2 + 2, -h / 2 + 3, w, h, w * 0.1);
  SetSourceColor(cr, {0, 0, 0, 0.35f});
  cairo_fill(cr);
  RoundedRectPath(cr, -w / 2, -h / 2, w, h, w * 0.1);
  FillWith(cr, LinearGradient(0, -h / 2, 0, h / 2, {{0, Color::White()}, {1, Color::FromBytes(226, 222, 236)}}), true);
  SetSourceColor(cr, kGold);
  cairo_set_line_width(cr, small ? 0.8 : 2);
  cairo_stroke(cr);
  const Color ink = heart ? Color::FromBytes(214, 20, 60) : Color::FromBytes(30, 20, 40);
  if (heart) HeartPath(cr, 0, h * 0.05, w * 0.3);
  else SpadePath(cr, 0, h * 0.02, w * 0.3);
  SetSourceColor(cr, ink);
  cairo_fill(cr);
  // On an icon the letter would be just over 3 pixels high, so the small card shows its suit
  // alone.
  if (!small) {
    TextStyle t;
    t.size = h * 0.18;
    t.color = ink;
    DrawCenteredText(cr, heart ? "A" : "K", -w * 0.3, -h * 0.34, t);
  }
  cairo_restore(cr);
}

// Paint order decides the overlap: the king of spades leans left underneath, the ace of hearts
// leans right on top.
void CardsPicture(cairo_t* cr, double s, bool small) {
  const double w = s * 0.42, h = s * 0.6;
  Card(cr, w, h, -0.22, -s * 0.12, false, small);
  Card(cr, w, h, 0.2, s * 0.13, true, small);
}

void HorseshoePicture(cairo_t* cr, double s, bool small) {
  // The arc runs from -27 to 207 degrees through the bottom, so the shoe opens upward. It is
  // stroked twice: the darker line is 4 wider (1.5 when small) and shows as an outline of half
  // that on each side.
  const double r = s * 0.3, width = s * 0.15;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_arc(cr, 0, -s * 0.02, r, -0.15 * kPi, 1.15 * kPi);
  cairo_set_line_width(cr, width + (small ? 1.5 : 4));
  SetSourceColor(cr, Shade(kGoldDark, 0.7f));
  cairo_stroke(cr);
  cairo_arc(cr, 0, -s * 0.02, r, -0.15 * kPi, 1.15 * kPi);
  cairo_set_line_width(cr, width);
  // This gradient colours a stroke, so it doesn't go through FillWith and has to be released here.
  // Cairo holds its own reference while the pattern is the source.
  cairo_pattern_t* gold = LinearGradient(-r, -r, r, r, {{0, kGoldLight}, {0.5, kGold}, {1, Shade(kGold, 0.75f)}});
  cairo_set_source(cr, gold);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  if (!small)
    for (int i = 0; i < 8; ++i) {
      // Eight nail holes from -0.05 kPi to 1.05 kPi, a tenth of kPi short of each end of the shoe.
      const double a = -0.05 * kPi + 1.1 * kPi * i / 7;
      cairo_arc(cr, r * std::cos(a), -s * 0.02 + r * std::sin(a), width * 0.12, 0, 2 * kPi);
      SetSourceColor(cr, Shade(kGoldDark, 0.6f));
      cairo_fill(cr);
    }
  // Four-point glints around it: luck held in.
  if (!small) {
    const double glints[][3] = {{-0.42, -0.3, 0.07}, {0.4, -0.36, 0.05}, {0.36, 0.3, 0.04}};
    for (const auto& g : glints) {
      const double x = g[0] * s, y = g[1] * s, k = g[2] * s;
      cairo_move_to(cr, x, y - k);
      // Both control points lie in the glint's centre, which pulls the sides inward and leaves
      // four sharp points.
      cairo_curve_to(cr, x, y, x, y, x + k, y);
      cairo_curve_to(cr, x, y, x, y, x, y + k);
      cairo_curve_to(cr, x, y, x, y, x - k, y);
      cairo_curve_to(cr, x, y, x, y, x, y - k);
      cairo_close_path(cr);
      SetSourceColor(cr, {1, 0.96f, 0.8f, 0.95f});
      cairo_fill(cr);
    }
  }
}

void ChestPicture(cairo_t* cr, double s, bool small) {
  const double w = s * 0.74, bodyH = s * 0.32, lidH = s * 0.2;
  const double top = -s * 0.06;  // where the lid meets the body
  const Color wood = Color::FromBytes(150, 72, 26), woodDark = Color::FromBytes(80, 34, 10);
  // The treasure's glow and coins spilling over the edge.
  cairo_arc(cr, 0, top - s * 0.02, s * 0.42, 0, 2 * kPi);
  FillWith(cr, RadialGradient(0, top, 0, s * 0.42, {{0, {1, 0.9f, 0.5f, 0.7f}}, {1, {1, 0.8f, 0.3f, 0}}}));
  const double coins[][2] = {{-0.2, -0.02}, {0.0, -0.06}, {0.2, -0.02}, {-0.1, 0.0}, {0.1, 0.0}};
  for (const auto& c : coins) {
    const double x = c[0] * s, y = top + c[1] * s, cr0 = s * 0.075;
    cairo_arc(cr, x, y, cr0, 0, 2 * kPi);
    FillWith(cr, LinearGradient(x - cr0, y - cr0, x + cr0, y + cr0, {{0, kGoldLight}, {1, kGoldDark}}));
  }
  // The open lid, leaning back.
  cairo_move_to(cr, -w / 2, top);
  cairo_line_to(cr, -w / 2 + s * 0.04, top - lidH);
  cairo_curve_to(cr, -w / 4, top - lidH - s * 0.1, w / 4, top - lidH - s * 0.1, w / 2 - s * 0.04, top - lidH);
  cairo_line_to(cr, w / 2, top);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, top - lidH, 0, top, {{0, Shade(wood, 0.8f)}, {1, woodDark}}), true);
  SetSourceColor(cr, kGold);
  // The width stays set and also serves the outline of the chest's body further down.
  cairo_set_line_width(cr, small ? 1 : 3);
  cairo_stroke(cr);
  // The body with its gold bands and the lock plate.
  cairo_rectangle(cr, -w / 2, top, w, bodyH);
  FillWith(cr, LinearGradient(0, top, 0, top + bodyH, {{0, Shade(wood, 1.15f)}, {1, woodDark}}), true);
  SetSourceColor(cr, kGold);
  cairo_stroke(cr);
  for (double bx : {-w * 0.32, w * 0.32}) {
    cairo_rectangle(cr, bx - s * 0.03, top, s * 0.06, bodyH);
    FillWith(cr, LinearGradient(bx - s * 0.03, 0, bx + s * 0.03, 0, {{0, kGoldLight}, {1, kGoldDark}}));
  }
  RoundedRectPath(cr, -s * 0.06, top + s * 0.02, s * 0.12, s * 0.13, s * 0.02);
  FillWith(cr, LinearGradient(0, top, 0, top + s * 0.15, {{0, kGoldLight}, {1, kGoldDark}}));
  if (!small) {
    cairo_arc(cr, 0, top + s * 0.075, s * 0.018, 0, 2 * kPi);
    SetSourceColor(cr, woodDark);
    cairo_fill(cr);
  }
}

// Offer numbers run from 0 to kAdOffers - 1, and 3 takes the default. A fifth offer would show the
// chest again until it gets a case of its own.
void OfferPicture(cairo_t* cr, int offer, double s, bool small) {
  switch (offer) {
    case 0: WheelPicture(cr, s, small); break;
    case 1: CardsPicture(cr, s, small); break;
    case 2: HorseshoePicture(cr, s, small); break;
    default: ChestPicture(cr, s, small); break;
  }
}

// ---- [pictures] -------------------------------------------------------------

struct Picture {
  // The name without its prefix; the same word is what AdTexture expects.
  std::string name;
  // Has to agree with the width and height the painter draws to, which is why most entries use one
  // constant for both.
  Vec2 size;
  ArtLibrary::Painter paint;
};

std::vector<Picture> Pictures() {
  // The painters that use these colours copy them with [=]: they leave this function inside the
  // returned list, so references to the locals would dangle.
  const Color amber = Color::FromBytes(255, 200, 70), amberDark = Color::FromBytes(206, 104, 0);
  const Color green = Color::FromBytes(70, 214, 96), greenDark = Color::FromBytes(12, 120, 50);
  const Color violet = Color::FromBytes(150, 96, 220), violetDark = Color::FromBytes(70, 30, 130);
  std::vector<Picture> all = {
      {"dim", {240, 400}, [](cairo_t* cr) {
         // Half of the 480 x 800 reference screen each way; it holds nothing but a soft darkening,
         // from 62% around (120, 180) to 86% outside.
         cairo_rectangle(cr, 0, 0, 240, 400);
         FillWith(cr, RadialGradient(120, 180, 40, 300, {{0, {0.02f, 0, 0.06f, 0.62f}}, {1, {0, 0, 0, 0.86f}}}));
       }},
      {"panel", kAdPanelSize, [](cairo_t* cr) { Panel(cr, kAdPanelSize.x, kAdPanelSize.y); }},
      {"ribbon_ad", kAdRibbonSize, [](cairo_t* cr) { Ribbon(cr, kAdRibbonSize.x, kAdRibbonSize.y, "HOT OFFER"); }},
      {"consent_plate", kConsentPlateSize,
       [](cairo_t* cr) { Panel(cr, kConsentPlateSize.x, kConsentPlateSize.y, 28); }},
      {"ribbon_privacy", kAdRibbonSize, [](cairo_t* cr) { Ribbon(cr, kAdRibbonSize.x, kAdRibbonSize.y, "YOUR PRIVACY"); }},
      {"button_agree", kConsentButtonSize,
       [=](cairo_t* cr) { GlossyPill(cr, kConsentButtonSize.x, kConsentButtonSize.y, green, greenDark, "I AGREE"); }},
      {"button_decline", kConsentButtonSize, [](cairo_t* cr) {
         GlossyPill(cr, kConsentButtonSize.x, kConsentButtonSize.y, Color::FromBytes(160, 150, 184),
                    Color::FromBytes(72, 62, 100), "NO, THANKS");
       }},
      {"ribbon_video", kAdRibbonSize, [](cairo_t* cr) { Ribbon(cr, kAdRibbonSize.x, kAdRibbonSize.y, "WATCH & WIN"); }},
      {"banner", kAdBannerSize, [](cairo_t* cr) { Banner(cr, kAdBannerSize.x, kAdBannerSize.y); }},
      {"screen", kAdScreenSize, [](cairo_t* cr) { Screen(cr, kAdScreenSize.x, kAdScreenSize.y); }},
      {"groove", kAdGrooveSize, [](cairo_t* cr) { Groove(cr, kAdGrooveSize.x, kAdGrooveSize.y); }},
      {"fill", kAdFillSize, [](cairo_t* cr) { Fill(cr, kAdFillSize.x, kAdFillSize.y); }},
      {"tag", kAdTagSize, [](cairo_t* cr) { Tag(cr, kAdTagSize.x, kAdTagSize.y); }},
      {"button_play", kAdButtonSize,
       [=](cairo_t* cr) { GlossyPill(cr, kAdButtonSize.x, kAdButtonSize.y, amber, amberDark, "PLAY NOW"); }},
      {"button_collect", kAdButtonSize,
       [=](cairo_t* cr) { GlossyPill(cr, kAdButtonSize.x, kAdButtonSize.y, green, greenDark, "COLLECT"); }},
      {"button_skip", kAdSkipSize,
       [=](cairo_t* cr) { GlossyPill(cr, kAdSkipSize.x, kAdSkipSize.y, violet, violetDark, "SKIP"); }},
      {"button_close", kAdCloseSize, [](cairo_t* cr) { CloseButton(cr, kAdCloseSize.x, kAdCloseSize.y); }},
  };
  for (int i = 0; i < kAdOffers; ++i) {
    all.push_back({"offer_" + std::to_string(i), {170, 170}, [i](cairo_t* cr) {
                     // The origin is 3 below the middle because the wheel's pointer rises above
                     // its rim: with r = 78.2 the wheel then spans about y = 6.7 to 166.2 of 170.
                     // The icons shift by 1 for the same reason.
                     cairo_translate(cr, 85, 88);
                     OfferPicture(cr, i, 170, false);
                   }});
    all.push_back({"icon_" + std::to_string(i), kAdIconSize, [i](cairo_t* cr) {
                     cairo_translate(cr, kAdIconSize.x / 2, kAdIconSize.y / 2 + 1);
                     OfferPicture(cr, i, kAdIconSize.x, true);
                   }});
  }
  return all;
}

}  // namespace

// Registers each picture under its full name, such as "art/ads/panel". The painters can be moved
// out, as the list is a temporary that ends with the loop.
void InstallAdArt(ArtLibrary& art, ResourceRegistry& registry) {
  for (Picture& p : Pictures()) art.AddPainted(kPrefix + p.name, p.size, std::move(p.paint), registry);
}

namespace art {

TexturePtr AdTexture(std::string_view name) {
  const std::string path = "textures/" + kPrefix + std::string(name);
  ResourceRegistry& registry = Resources::Registry();
  if (registry.Has(path))
    if (auto t = registry.Load<Texture>(path)) return t;
  struct StandIns {
    std::map<std::string, TexturePtr> textures;
  };
  // A reference into the map: an unknown path adds a null entry here, and the assignment below
  // fills it. Later calls find the tile and so neither log nor build it again.
  auto& t = Engine::Get().State<StandIns>().textures[path];
  if (!t) {
    Log::Error(Str("The picture \"", path, "\" is not loaded; a flat tile stands in."));
    t = Texture::Solid(path, 4, 4, Color::FromBytes(70, 30, 120));
  }
  return t;
}

// ---- [sounds] ---------------------------------------------------------------

namespace {

// A bell-like ping starting at `at`.
float Ping(float t, float at, float hz, float decay) {
  // Silence before the start lets callers add up pings with different starts at any t without
  // checks of their own.
  if (t < at) return 0;
  const float u = t - at;
  // A linear rise over 3 ms avoids a click at the start.
  const float attack = std::min(1.0f, u / 0.003f);
  // `decay` is the time in which the tone falls to about 37%. The overtone is not a whole multiple
  // of hz, which sounds metallic, and it carries both decays, so it dies 3.5 times as fast as the
  // tone itself.
  return attack * std::exp(-u / decay) * (SineAt(hz, u) + 0.4f * SineAt(hz * 2.76f, u) * std::exp(-u / (decay * 0.4f)));
}

}  // namespace

AudioClipPtr AdTickClip() {
  return PerEngine<AudioClipPtr>([] {
    return SynthWave("AdTick", 0.08f, [](float t) {
      // At the clip's end, 0.08 s, the decay has reached exp(-7.2), below a thousandth, so the cut
      // is not heard.
      return 0.35f * std::exp(-t * 90) * (SineAt(1400, t) + 0.5f * SineAt(2100, t));
    });
  });
}

AudioClipPtr AdRewardClip() {
  return PerEngine<AudioClipPtr>([] {
    return SynthWave("AdReward", 1.3f, [](float t) {
      // A rising C major arpeggio, coins chinking over it, a held chord.
      float v = 0.3f * (Ping(t, 0.0f, 523.3f, 0.3f) + Ping(t, 0.08f, 659.3f, 0.3f) + Ping(t, 0.16f, 784.0f, 0.35f) +
                        Ping(t, 0.24f, 1046.5f, 0.5f));
      // Pairs of start time in seconds and pitch in hertz. Their decay of 0.06 s is far shorter
      // than that of the notes, so they stay distinct taps above the chord.
      const float chinks[][2] = {{0.30f, 2637}, {0.38f, 3136}, {0.45f, 2794}, {0.55f, 3520}, {0.66f, 2960}};
      for (const auto& c : chinks) v += 0.12f * Ping(t, c[0], c[1], 0.06f);
      return v;
    });
  });
}

}  // namespace art
}  // namespace zen
