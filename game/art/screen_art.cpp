/*
 * Draws the consent, loading and lobby pictures with cairo at run time and hands them out by name.
 * A table pairs each picture's name and size with a painter built from the drawing helpers, and
 * the install step registers every entry under one shared path prefix. Lookups build the same
 * path, ask the registry first and fall back to a flat tile kept in the engine's state.
 * Installation should therefore come before the first lookup, though a picture registered later is
 * still found by the next call.
 */
#include "game/art/screen_art.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/art/game_art.h"
#include "engine//art/paint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/profile/lobby.h"

namespace zen {

namespace {

const Color kGoldLight = Color::FromBytes(255, 236, 150);
const Color kGold = Color::FromBytes(244, 190, 48);
const Color kGoldDark = Color::FromBytes(150, 92, 6);
const Color kVioletTop = Color::FromBytes(74, 28, 128);
const Color kVioletBottom = Color::FromBytes(22, 6, 50);

// Installing and looking up both build their paths from this prefix, so changing it here keeps the
// two in step.
const std::string kPrefix = "art/screens/";

// A soft drop shadow: a few widening rounded rectangles, faint at the edge.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, float alpha) {
  // Each layer carries a sixth of alpha. The middle lies under all six and the outer edge under
  // one, which makes the falloff. Stacked layers do not add up fully: at alpha 0.55 each is about
  // 0.092 and the middle reaches about 0.44.
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    double g = spread * i / steps;
    // The radius grows by the same g as the sides, so the corners of all layers stay concentric.
    RoundedRectPath(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    SetSourceColor(cr, {0, 0, 0, alpha / steps});
    cairo_fill(cr);
  }
}

// The gold rim with a violet inside shared by the panels.
void GoldPanel(cairo_t* cr, double w, double h, double radius, double rim) {
  // The inset leaves room for the spread of 5: the shadow runs from x = 1 to w - 1 and from y = 4
  // to exactly h, so the picture's edge does not cut it off.
  SoftShadow(cr, 6, 9, w - 12, h - 14, radius, 5, 0.55f);
  RoundedRectPath(cr, 5, 4, w - 10, h - 12, radius);
  FillWith(cr, LinearGradient(0, 4, 0, h - 8, {{0, kGoldLight}, {0.45, kGold}, {1, kGoldDark}}));
  // With a rim of 6 the violet starts 11 from the side and its radius drops from 30 to 24, which
  // keeps the gold band equally wide round the corners. The radius must stay above rim + 4,
  // because the sheen takes off 4 more.
  double in = 5 + rim;
  RoundedRectPath(cr, in, 4 + rim, w - 2 * in, h - 12 - 2 * rim, radius - rim);
  // The thin white outline strokes this same path, so the fill has to leave it in place.
  FillWith(cr, LinearGradient(0, 4 + rim, 0, h - 8 - rim, {{0, kVioletTop}, {1, kVioletBottom}}), true);
  cairo_set_line_width(cr, 1.5);
  SetSourceColor(cr, {1, 1, 1, 0.14f});
  cairo_stroke(cr);
  // A faint sheen across the upper part.
  RoundedRectPath(cr, in + 6, 4 + rim + 4, w - 2 * in - 12, std::min(60.0, h * 0.18), radius - rim - 4);
  FillWith(cr, LinearGradient(0, 4 + rim, 0, 4 + rim + 60, {{0, {1, 1, 1, 0.10f}}, {1, {1, 1, 1, 0}}}));
}

// A glossy pill button; its label is a text widget on top.
void GlossyButton(cairo_t* cr, double w, double h, Color top, Color bottom) {
  // The outer shape is h - 8 tall, so h / 2 - 4 is exactly half of it and gives fully round ends.
  // At h = 40 the radius is 16; at h = 80 the half would be 36 and the cap of 26 applies.
  double r = std::min(h / 2 - 4, 26.0);
  SoftShadow(cr, 4, 7, w - 8, h - 10, r, 3, 0.5f);
  RoundedRectPath(cr, 3, 3, w - 6, h - 8, r);
  // This lighter shape stays visible only as a 3 pixel edge once the coloured body is drawn over
  // it.
  FillWith(cr, LinearGradient(0, 3, 0, h - 5, {{0, {1, 1, 1, 0.95f}}, {1, Shade(bottom, 0.8f)}}));
  RoundedRectPath(cr, 6, 6, w - 12, h - 14, r - 3);
  FillWith(cr, LinearGradient(0, 6, 0, h - 8, {{0, Shade(top, 1.1f)}, {0.55, top}, {1, bottom}}));
  // Gloss on the upper half.
  RoundedRectPath(cr, 12, 8, w - 24, (h - 14) * 0.42, (r - 3) * 0.7);
  FillWith(cr, LinearGradient(0, 8, 0, 8 + (h - 14) * 0.42, {{0, {1, 1, 1, 0.55f}}, {1, {1, 1, 1, 0.06f}}}));
}

void Backdrop(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillWith(cr, LinearGradient(0, 0, 0, h,
                              {{0, Color::FromBytes(52, 16, 96)}, {0.55, Color::FromBytes(28, 6, 60)},
                               {1, Color::FromBytes(10, 2, 26)}}));
  // Light rays fanning out from above the middle.
  const double ox = w / 2, oy = h * 0.28, len = h * 1.2;
  for (int i = 0; i < 18; ++i) {
    // Eighteen rays stand 20 degrees apart and each is 10 degrees wide, so rays and gaps are
    // equal.
    double a = 2 * kPi * i / 18, half = kPi / 36;
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, ox + len * std::cos(a - half), oy + len * std::sin(a - half));
    cairo_line_to(cr, ox + len * std::cos(a + half), oy + len * std::sin(a + half));
    cairo_close_path(cr);
  }
  // All the rays are one path filled in one go. The gradient is clear at 0.6 h while the rays
  // reach 1.2 h, so their straight outer ends never show.
  FillWith(cr, RadialGradient(ox, oy, 10, h * 0.6, {{0, {1, 0.85f, 1, 0.10f}}, {1, {1, 0.85f, 1, 0}}}));
  cairo_arc(cr, ox, oy, 320, 0, 2 * kPi);
  FillWith(cr, RadialGradient(ox, oy, 0, 320,
                              {{0, Color::FromBytes(255, 120, 200, 70)}, {1, Color::FromBytes(255, 80, 160, 0)}}));
  // Sparkles: a soft halo and a bright point.
  const double stars[][2] = {{60, 80}, {400, 140}, {120, 300}, {430, 400}, {50, 600},
                             {360, 680}, {240, 60}, {200, 740}, {450, 250}, {30, 420}};
  // The sparkle positions are absolute and suit the 480 by 800 backdrop; they do not follow w and
  // h.
  for (auto& p : stars) {
    cairo_arc(cr, p[0], p[1], 7, 0, 2 * kPi);
    FillWith(cr, RadialGradient(p[0], p[1], 0, 7, {{0, {1, 0.95f, 0.85f, 0.6f}}, {1, {1, 0.9f, 0.8f, 0}}}));
    cairo_arc(cr, p[0], p[1], 1.3, 0, 2 * kPi);
    SetSourceColor(cr, {1, 1, 0.95f, 0.9f});
    cairo_fill(cr);
  }
  // A dark edge keeps the eye in the middle.
  cairo_rectangle(cr, 0, 0, w, h);
  // The darkening starts 0.35 h from the centre. At 480 by 800 that is 280, more than the 240 to
  // either side, so the sides stay clear at that height, while a bottom corner, about 501 away,
  // gets roughly 0.38 black.
  cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h * 0.45, h * 0.35, w / 2, h * 0.45, h * 0.75);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
  FillWith(cr, v);
}

// The game's emblem, a gold seven in a ring of bulbs, drawn on a 240 grid.
void Emblem(cairo_t* cr, double size) {
  // The scale is left on the context, so a caller that draws anything afterwards must wrap the
  // call in save and restore, as MachineEntry does.
  cairo_scale(cr, size / 240, size / 240);
  const double c = 120;
  cairo_arc(cr, c, c, 120, 0, 2 * kPi);
  FillWith(cr, RadialGradient(c, c, 60, 120,
                              {{0, Color::FromBytes(255, 140, 220, 120)}, {1, Color::FromBytes(255, 60, 160, 0)}}));
  // Ring.
  cairo_arc(cr, c, c, 94, 0, 2 * kPi);
  // A full gold disc of radius 94; the red disc of radius 80 then covers its middle and leaves a
  // ring 14 wide.
  FillWith(cr, LinearGradient(0, 26, 0, 214, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  cairo_arc(cr, c, c, 80, 0, 2 * kPi);
  FillWith(cr, RadialGradient(100, 90, 4, 110, {{0, Color::FromBytes(214, 40, 86)}, {1, Color::FromBytes(70, 0, 40)}}),
           true);
  SetSourceColor(cr, Color::FromBytes(110, 60, 0));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Bulbs around the ring.
  for (int i = 0; i < 16; ++i) {
    double a = 2 * kPi * i / 16;
    // Radius 87 is the middle of the ring between 80 and 94, so bulbs of radius 5 keep 2 units of
    // gold on both sides.
    double bx = c + 87 * std::cos(a), by = c + 87 * std::sin(a);
    cairo_arc(cr, bx, by, 5, 0, 2 * kPi);
    FillWith(cr, RadialGradient(bx - 1, by - 1, 0.5, 5, {{0, {1, 1, 0.95f, 1}}, {1, Color::FromBytes(255, 210, 120)}}));
  }
  // The seven: a top bar and a slanted stem, outlined dark.
  const double seven[][2] = {{78, 62}, {166, 62}, {166, 86}, {124, 178}, {94, 178}, {134, 90}, {78, 90}};
  // Stroking uses up the path, so the outline and the fill each build it anew.
  auto path = [&] {
    cairo_move_to(cr, seven[0][0], seven[0][1]);
    for (int i = 1; i < 7; ++i) cairo_line_to(cr, seven[i][0], seven[i][1]);
    cairo_close_path(cr);
  };
  path();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The fill is painted over the inner half of this stroke, which leaves 4.5 units of dark outline
  // outside the seven.
  cairo_set_line_width(cr, 9);
  SetSourceColor(cr, Color::FromBytes(80, 34, 0));
  cairo_stroke(cr);
  path();
  FillWith(cr, LinearGradient(0, 62, 0, 178, {{0, Color::FromBytes(255, 250, 210)}, {0.4, kGoldLight}, {1, kGold}}));
  // Highlight on the ring.
  cairo_arc(cr, 84, 70, 26, 0, 2 * kPi);
  FillWith(cr, RadialGradient(84, 70, 0, 26, {{0, {1, 1, 1, 0.35f}}, {1, {1, 1, 1, 0}}}));
}

void Groove(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  FillWith(cr, LinearGradient(0, 2, 0, h - 2, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  // At 380 by 50 the hollow is 366 by 36, so the 362 by 32 loading fill fits with 2 pixels free on
  // each side. Change these sizes together.
  RoundedRectPath(cr, 7, 7, w - 14, h - 14, (h - 14) / 2);
  FillWith(cr, LinearGradient(0, 7, 0, h - 7, {{0, Color::FromBytes(6, 2, 16)}, {1, Color::FromBytes(44, 18, 76)}}));
}

void LoadingFill(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 0, 0, w, h, h / 2);
  cairo_save(cr);
  // The pill becomes the clip and also stays as the path for the base fill. The stripes and bands
  // below overrun the round ends and rely on this clip; the restore at the end lifts it.
  cairo_clip_preserve(cr);
  FillWith(cr, LinearGradient(0, 0, w, 0,
                              {{0, Color::FromBytes(255, 70, 160)}, {0.55, Color::FromBytes(255, 130, 110)},
                               {1, Color::FromBytes(255, 210, 60)}}));
  // Diagonal stripes and a glassy top.
  for (double x = -h; x < w + h; x += 22) {
    // Each stripe is 10 wide, repeats every 22 and leans right by the full height. Starting at x =
    // -h puts the first stripe's top edge at 0 to 10, so the left end is striped too.
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 10, h);
    cairo_line_to(cr, x + 10 + h, 0);
    cairo_line_to(cr, x + h, 0);
    cairo_close_path(cr);
  }
  SetSourceColor(cr, {1, 1, 1, 0.13f});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, h * 0.5);
  FillWith(cr, LinearGradient(0, 0, 0, h * 0.5, {{0, {1, 1, 1, 0.5f}}, {1, {1, 1, 1, 0.05f}}}));
  cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
  FillWith(cr, LinearGradient(0, h * 0.7, 0, h, {{0, {0.4f, 0, 0.2f, 0}}, {1, {0.4f, 0, 0.2f, 0.35f}}}));
  cairo_restore(cr);
}

// Lobby art. A card in a thin gold frame, two pixels in from the picture's
// edge: the entry button's hover and press rims show in that margin.
template <class Face>
void LobbyCard(cairo_t* cr, double w, double h, Color top, Color bottom, Face face) {
  // The shift is not undone here, so the face draws with its origin at the card's corner and
  // receives the size already reduced by 4.
  cairo_translate(cr, 2, 2);
  w -= 4;
  h -= 4;
  RoundedRectPath(cr, 0, 0, w, h, 6);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 2, 2, w - 4, h - 4, 4.5);
  FillWith(cr, LinearGradient(0, 2, 0, h - 2, {{0, top}, {1, bottom}}));
  // The face comes last, on top of the card, and is not clipped to it.
  face(w, h);
}

void MachineEntry(cairo_t* cr, double w, double h) {
  LobbyCard(cr, w, h, Color::FromBytes(214, 44, 104), Color::FromBytes(80, 8, 46), [&](double cw, double) {
    // The emblem above three reels with a seven on the middle one.
    cairo_save(cr);
    // Half of the emblem's 32 is taken off the card's middle to centre it. The surrounding save
    // and restore keep its scale away from the reels and text.
    cairo_translate(cr, cw / 2 - 16, 4);
    Emblem(cr, 32);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
      // The reels sit at fixed places, 4.5, 15.3 and 26.1, while the text follows cw / 2. The
      // middle reel's centre is 19.8, so the seven lands on it only while cw is close to 39.6.
      double x = 4.5 + i * 10.8, y = 40;
      RoundedRectPath(cr, x, y, 9, 20, 2);
      FillWith(cr, LinearGradient(0, y, 0, y + 20,
                                  {{0, Color::FromBytes(190, 190, 205)}, {0.5, Color::White()},
                                   {1, Color::FromBytes(180, 180, 195)}}));
    }
    TextStyle s;
    s.size = 11;
    s.color = Color::FromBytes(200, 20, 40);
    DrawCenteredText(cr, "7", cw / 2, 50, s);
    s.size = 7;
    s.color = kGoldLight;
    DrawCenteredText(cr, "PLAY", cw / 2, 67, s);
  });
}

void ComingSoonEntry(cairo_t* cr, double w, double h) {
  LobbyCard(cr, w, h, Color::FromBytes(78, 74, 100), Color::FromBytes(30, 28, 44), [&](double cw, double) {
    // Three empty reel windows and the words.
    for (int i = 0; i < 3; ++i) {
      double x = 4.5 + i * 10.8, y = 12;
      RoundedRectPath(cr, x, y, 9, 22, 2);
      SetSourceColor(cr, Color::FromBytes(16, 12, 30, 230));
      cairo_fill(cr);
      TextStyle q;
      q.size = 9;
      q.color = {1, 1, 1, 0.45f};
      // Centred on its own window, half of 9 across and half of 22 down, so it does not depend on
      // the card's width.
      DrawCenteredText(cr, "?", x + 4.5, y + 11, q);
    }
    TextStyle s;
    s.size = 6.5;
    s.color = Color::FromBytes(220, 214, 240);
    DrawCenteredText(cr, "COMING", cw / 2, 48, s);
    DrawCenteredText(cr, "SOON", cw / 2, 58, s);
  });
}

void Padlock(cairo_t* cr, double w, double h) {
  // The lock is drawn on a 22 by 26 grid. The two axes scale separately, so another proportion
  // also stretches the line widths.
  cairo_scale(cr, w / 22, h / 26);
  // Shackle.
  cairo_new_sub_path(cr);
  // With y pointing down, the arc from pi to 2 pi passes over the top and ends at the right leg.
  // Both legs run to y = 13, below the body's top at 11.5, so the body hides their ends.
  cairo_arc(cr, 11, 9.5, 6, kPi, 2 * kPi);
  cairo_line_to(cr, 17, 13);
  cairo_move_to(cr, 5, 9.5);
  cairo_line_to(cr, 5, 13);
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSourceColor(cr, Color::FromBytes(40, 20, 10, 200));
  // The path is kept for a second, thinner stroke: 3.2 dark under 2.2 light leaves a 0.5 edge on
  // either side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.2);
  SetSourceColor(cr, Color::FromBytes(225, 225, 240));
  cairo_stroke(cr);
  // Body.
  RoundedRectPath(cr, 1.5, 11.5, 19, 13.5, 3);
  FillWith(cr, LinearGradient(0, 11.5, 0, 25, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}), true);
  cairo_set_line_width(cr, 1);
  SetSourceColor(cr, Color::FromBytes(90, 50, 0));
  cairo_stroke(cr);
  cairo_arc(cr, 11, 17, 2.2, 0, 2 * kPi);
  SetSourceColor(cr, Color::FromBytes(70, 34, 0));
  cairo_fill(cr);
  cairo_rectangle(cr, 10.2, 17, 1.6, 4.5);
  cairo_fill(cr);
}

// The entry button's states: a dark slot, a lit rim on hover, a pressed rim.
void EntryBack(cairo_t* cr, double w, double h, Color rim, float glow) {
  // A glow of 0 skips the shadow and leaves just the flat rounded tile.
  if (glow > 0) {
    SoftShadow(cr, 2, 2, w - 4, h - 4, 8, 2, glow);
  }
  RoundedRectPath(cr, 0, 0, w, h, 8);
  SetSourceColor(cr, rim);
  cairo_fill(cr);
}

// Only the violet face changes with light: 1 at rest, 1.35 on hover, 0.7 when pressed. The frame
// and gloss stay the same, so the button keeps its outline between states.
void PageButton(cairo_t* cr, double w, double h, float light) {
  RoundedRectPath(cr, 1, 1, w - 2, h - 2, 12);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 4, 4, w - 8, h - 8, 9);
  FillWith(cr, LinearGradient(0, 4, 0, h - 4,
                              {{0, Shade(Color::FromBytes(120, 60, 200), light)},
                               {1, Shade(Color::FromBytes(40, 10, 90), light)}}));
  RoundedRectPath(cr, 7, 6, w - 14, h * 0.35, 6);
  FillWith(cr, LinearGradient(0, 6, 0, 6 + h * 0.35, {{0, {1, 1, 1, 0.35f}}, {1, {1, 1, 1, 0.02f}}}));
}

void LockLabel(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 2, 3, w - 4, h - 6, 6);
  SetSourceColor(cr, Color::FromBytes(12, 4, 28, 215));
  // The gold outline strokes this same path, so the fill must preserve it.
  cairo_fill_preserve(cr);
  SetSourceColor(cr, kGold.WithAlpha(0.8f));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void LobbyBox(cairo_t* cr, double w, double h) {
  SoftShadow(cr, 2, 3, w - 4, h - 4, 12, 2, 0.45f);
  RoundedRectPath(cr, 0.5, 0.5, w - 1, h - 1, 12);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 3, 3, w - 6, h - 6, 10);
  FillWith(cr, LinearGradient(0, 3, 0, h - 3, {{0, Color::FromBytes(30, 10, 60)}, {1, Color::FromBytes(12, 4, 28)}}));
}

// A painter receives only the context, so the size it draws at is written a second time inside its
// lambda and has to match the size given here. The name is a bare pointer and must refer to text
// that outlives the entry, such as a literal.
struct Picture {
  const char* name;
  Vec2 size;
  ArtLibrary::Painter paint;
};

std::vector<Picture> Pictures() {
  const Color green = Color::FromBytes(70, 210, 96), greenDark = Color::FromBytes(12, 120, 50);
  const Color red = Color::FromBytes(236, 86, 104), redDark = Color::FromBytes(150, 18, 50);
  const Color violet = Color::FromBytes(140, 86, 214), violetDark = Color::FromBytes(70, 30, 130);
  const Color amber = Color::FromBytes(255, 200, 70), amberDark = Color::FromBytes(206, 104, 0);
  const Vec2 b = kLobbyButtonSize;
  // The box and the page buttons share one height, 10 more than an entry button, so they line up
  // in a row.
  const Vec2 box{lobby::GroupWidth(b), b.y + 10};
  const Vec2 page{40, b.y + 10};
  // The painters run after this function has returned, so those using its local colours and sizes
  // capture them by value; a capture by reference would dangle.
  return {
      {"backdrop", {480, 800}, [](cairo_t* cr) { Backdrop(cr, 480, 800); }},
      {"emblem", {250, 250}, [](cairo_t* cr) { Emblem(cr, 250); }},
      {"emblem_small", {120, 120}, [](cairo_t* cr) { Emblem(cr, 120); }},
      {"emblem_lobby", {200, 200}, [](cairo_t* cr) { Emblem(cr, 200); }},
      {"panel_consent", {432, 568}, [](cairo_t* cr) { GoldPanel(cr, 432, 568, 30, 6); }},
      {"panel_thanks", {400, 330}, [](cairo_t* cr) { GoldPanel(cr, 400, 330, 30, 6); }},
      {"button_yes", {186, 80}, [=](cairo_t* cr) { GlossyButton(cr, 186, 80, green, greenDark); }},
      {"button_no", {186, 80}, [=](cairo_t* cr) { GlossyButton(cr, 186, 80, red, redDark); }},
      {"button_policy", {220, 40}, [=](cairo_t* cr) { GlossyButton(cr, 220, 40, violet, violetDark); }},
      {"button_continue", {240, 74}, [=](cairo_t* cr) { GlossyButton(cr, 240, 74, amber, amberDark); }},
      {"loading_groove", {380, 50}, [](cairo_t* cr) { Groove(cr, 380, 50); }},
      {"loading_fill", {362, 32}, [](cairo_t* cr) { LoadingFill(cr, 362, 32); }},
      {"lobby_box", box, [=](cairo_t* cr) { LobbyBox(cr, box.x, box.y); }},
      {"lobby_machine", b, [=](cairo_t* cr) { MachineEntry(cr, b.x, b.y); }},
      {"lobby_coming_soon", b, [=](cairo_t* cr) { ComingSoonEntry(cr, b.x, b.y); }},
      {"lobby_padlock", kLobbyLockSize, [](cairo_t* cr) { Padlock(cr, kLobbyLockSize.x, kLobbyLockSize.y); }},
      {"lobby_entry_hover", b,
       [=](cairo_t* cr) { EntryBack(cr, b.x, b.y, Color::FromBytes(255, 246, 200), 0.0f); }},
      {"lobby_entry_active", b, [=](cairo_t* cr) { EntryBack(cr, b.x, b.y, Color::FromBytes(255, 150, 60), 0.0f); }},
      {"lobby_page", page, [=](cairo_t* cr) { PageButton(cr, page.x, page.y, 1.0f); }},
      {"lobby_page_hover", page, [=](cairo_t* cr) { PageButton(cr, page.x, page.y, 1.35f); }},
      {"lobby_page_active", page, [=](cairo_t* cr) { PageButton(cr, page.x, page.y, 0.7f); }},
      {"lobby_lock_label", {b.x, b.y * 0.5f}, [=](cairo_t* cr) { LockLabel(cr, b.x, b.y * 0.5); }},
  };
}

}  // namespace

void InstallScreenArt(ArtLibrary& art, ResourceRegistry& registry) {
  // The table is a temporary that lives until the loop ends, so each painter can be moved out of
  // it. The renaming below needs the texture to be registered and so has to follow the loop.
  for (Picture& p : Pictures()) art.AddPainted(kPrefix + p.name, p.size, std::move(p.paint), registry);
  // The lobby knows a "coming soon" entry by its icon's name.
  if (auto t = registry.Load<Texture>("textures/" + kPrefix + "lobby_coming_soon")) t->name = kComingSoonIcon;
}

namespace art {

SpritePtr ScreenSprite(std::string_view name) {
  const std::string path = kPrefix + std::string(name);
  ResourceRegistry& registry = Resources::Registry();
  if (registry.Has(path))
    if (auto s = registry.Load<Sprite>(path)) return s;
  struct StandIns {
    std::map<std::string, SpritePtr> sprites;
  };
  // Indexing the map adds an empty pointer for a new path, so an empty one means this path is
  // missing for the first time. The error is then logged once per path and later calls reuse the
  // tile.
  auto& s = Engine::Get().State<StandIns>().sprites[path];
  if (!s) {
    Log::Error(Str("The picture \"", path, "\" is not loaded; a flat tile stands in."));
    s = Sprite::FromTexture(Texture::Solid(path, 4, 4, Color::FromBytes(70, 30, 120)));
  }
  return s;
}

// The result is dereferenced untested, which relies on ScreenSprite returning a sprite for unknown
// names too.
TexturePtr ScreenTexture(std::string_view name) { return ScreenSprite(name)->texture; }

}  // namespace art
}  // namespace zen
