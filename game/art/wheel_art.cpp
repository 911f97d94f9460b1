/*
 * Draws the wheel scene's pictures as vector shapes and hands them to the art library under
 * "art/wheel/" paths. InstallWheelArt is the way in: it pairs a path and a canvas size with a
 * painter, which gets only the Cairo context and draws in literal coordinates of that size, y
 * pointing down. The painters work from back to front, typically a shadow or gold rim first, then
 * an inset face, then gloss, so the order of the fills matters. They share the three golds and the
 * helpers for coins, shadows, buttons and plates. A size changed at the registration has to be
 * changed in the painter too.
 */
#include "game/art/wheel_art.h"

#include <cmath>
#include <string>

#include "engine/art/paint.h"

namespace zen {

namespace {

// The light gold starts most rims at the top or top left and the dark one ends them, so the light
// seems to fall from there on all pictures.
const Color kGoldLight = Color::FromBytes(255, 238, 160);
const Color kGold = Color::FromBytes(246, 192, 50);
const Color kGoldDark = Color::FromBytes(150, 90, 8);

// Imitates a blur with six nested rounded rectangles, each filled with a sixth of `alpha`. They
// overlap more towards the middle, so the edge fades out. With alpha 0.5 a layer has about 0.083,
// and all six together give 1 - 0.917^6, about 0.41, so the darkest part stays a little below
// `alpha`.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, float alpha) {
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    // With spread 5 the layers grow by 5, 4.17 and so on down to 0.83. The corner radius grows by
    // the same amount, which keeps the outlines parallel.
    double g = spread * i / steps;
    RoundedRectPath(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    SetSourceColor(cr, {0, 0, 0, alpha / steps});
    cairo_fill(cr);
  }
}

// One gold coin seen from the front at (cx, cy).
void Coin(cairo_t* cr, double cx, double cy, double r) {
  // This dark disc lies 0.12 r lower and shows as a crescent under the face, the coin's thickness.
  // A coin therefore reaches down to cy + 1.12 r, which the canvas must leave room for.
  cairo_arc(cr, cx, cy + r * 0.12, r, 0, 2 * kPi);
  SetSourceColor(cr, kGoldDark);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillWith(cr, LinearGradient(cx - r, cy - r, cx + r, cy + r, {{0, kGoldLight}, {0.5, kGold}, {1, Shade(kGold, 0.75f)}}));
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * kPi);
  SetSourceColor(cr, Shade(kGoldDark, 1.1f));
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  TextStyle s;
  s.size = r * 0.95;
  s.color = Shade(kGoldDark, 1.05f);
  DrawCenteredText(cr, "$", cx, cy, s);
}

// A coin seen edge-on in a stack.
void StackedCoin(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // The scale turns a unit circle into an ellipse. Cairo transforms points as they enter the path,
  // so restoring before the fill and stroke keeps the shape but leaves the gradient and line width
  // in canvas units; otherwise the outline would be stretched by rx and ry.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // The 0.45 is in scaled units: with ry 6 the dark edge lies 2.7 lower than the face.
  cairo_arc(cr, 0, 0.45, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetSourceColor(cr, kGoldDark);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  // The final true keeps the path after the fill, so that the stroke below can outline the same
  // ellipse.
  FillWith(cr, LinearGradient(cx - rx, cy, cx + rx, cy, {{0, kGold}, {0.4, kGoldLight}, {1, Shade(kGold, 0.8f)}}), true);
  SetSourceColor(cr, Shade(kGoldDark, 0.9f));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void PaintCoins(cairo_t* cr) {  // 64 x 64: a coin on a short stack
  // Stacks are painted from the bottom up, here at y 52, 46 and 40, so that each coin covers the
  // back of the one below and leaves its front edge showing.
  for (int i = 0; i < 3; ++i) StackedCoin(cr, 24, 52 - i * 6, 16, 6);
  Coin(cr, 40, 30, 18);
}

void PaintCoinPile(cairo_t* cr) {  // 64 x 64: two stacks and a coin
  for (int i = 0; i < 5; ++i) StackedCoin(cr, 18, 54 - i * 6, 13, 5);
  for (int i = 0; i < 3; ++i) StackedCoin(cr, 44, 54 - i * 6, 13, 5);
  // Painted after both stacks because it overlaps the top of the right one.
  Coin(cr, 40, 26, 15);
  // A sparkle.
  cairo_move_to(cr, 54, 6);
  // The eight points surround (54, 14): the tips lie 8 units out, the corners between them 2 units
  // off in x and in y, which makes a four-pointed star.
  cairo_line_to(cr, 56, 12);
  cairo_line_to(cr, 62, 14);
  cairo_line_to(cr, 56, 16);
  cairo_line_to(cr, 54, 22);
  cairo_line_to(cr, 52, 16);
  cairo_line_to(cr, 46, 14);
  cairo_line_to(cr, 52, 12);
  cairo_close_path(cr);
  SetSourceColor(cr, {1, 1, 0.9f, 0.95f});
  cairo_fill(cr);
}

void PaintDiamond(cairo_t* cr) {  // 64 x 64
  // The outline and the facets share these three heights, so the facet lines end exactly on the
  // outline; move the shape by changing them here.
  const double top = 14, mid = 26, bottom = 58;
  cairo_move_to(cr, 14, mid);
  cairo_line_to(cr, 22, top);
  cairo_line_to(cr, 42, top);
  cairo_line_to(cr, 50, mid);
  cairo_line_to(cr, 32, bottom);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(14, top, 50, bottom, {{0, Color::FromBytes(200, 250, 255)}, {0.5, Color::FromBytes(60, 190, 250)},
                                                   {1, Color::FromBytes(20, 80, 200)}}), true);
  SetSourceColor(cr, Color::FromBytes(10, 40, 110));
  cairo_set_line_width(cr, 1.6);
  // Round joins keep the sharp bottom tip from growing a pointed miter.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Facets.
  cairo_move_to(cr, 14, mid);
  // All facet lines go into one path with a single stroke. Stroked one by one, the translucent
  // white would come out brighter where they meet.
  cairo_line_to(cr, 50, mid);
  cairo_move_to(cr, 22, top);
  cairo_line_to(cr, 27, mid);
  cairo_line_to(cr, 32, bottom);
  cairo_line_to(cr, 37, mid);
  cairo_line_to(cr, 42, top);
  cairo_move_to(cr, 27, mid);
  cairo_line_to(cr, 32, top);
  cairo_line_to(cr, 37, mid);
  SetSourceColor(cr, {1, 1, 1, 0.55f});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_move_to(cr, 22, top + 1);
  cairo_line_to(cr, 30, top + 1);
  cairo_line_to(cr, 25, mid - 1);
  cairo_close_path(cr);
  SetSourceColor(cr, {1, 1, 1, 0.7f});
  cairo_fill(cr);
}

void PaintClock(cairo_t* cr) {  // 64 x 64: a stopwatch
  cairo_rectangle(cr, 28, 4, 8, 8);
  SetSourceColor(cr, kGold);
  cairo_fill(cr);
  cairo_arc(cr, 32, 36, 24, 0, 2 * kPi);
  FillWith(cr, LinearGradient(8, 12, 56, 60, {{0, kGoldLight}, {1, kGoldDark}}));
  // Radius 19 inside 24 leaves a gold rim 5 units wide.
  cairo_arc(cr, 32, 36, 19, 0, 2 * kPi);
  FillWith(cr, RadialGradient(28, 30, 2, 22, {{0, Color::White()}, {1, Color::FromBytes(220, 225, 240)}}));
  // Twelve marks 30 degrees apart, from radius 15 to 17.5, so they stay inside the dial's 19. Each
  // move_to starts a separate line, and one stroke after the loop draws them all.
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    cairo_move_to(cr, 32 + std::cos(a) * 15, 36 + std::sin(a) * 15);
    cairo_line_to(cr, 32 + std::cos(a) * 17.5, 36 + std::sin(a) * 17.5);
  }
  SetSourceColor(cr, Color::FromBytes(60, 50, 80));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 32, 36);
  cairo_line_to(cr, 32, 23);
  cairo_move_to(cr, 32, 36);
  cairo_line_to(cr, 41, 40);
  SetSourceColor(cr, Color::FromBytes(200, 30, 50));
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void PaintMagnet(cairo_t* cr) {  // 64 x 64: a horseshoe magnet, poles down
  cairo_new_path(cr);
  // Runs anticlockwise over the top, from (54, 30) to (10, 30). The inner arc must come back the
  // other way, from (22, 30) to (42, 30): cairo_arc raises its end angle 0 to a full turn, so it
  // too passes over the top. Swapping either call for the other would bend that arc downwards.
  cairo_arc_negative(cr, 32, 30, 22, kPi * 2, kPi);
  cairo_line_to(cr, 10, 52);
  cairo_line_to(cr, 22, 52);
  cairo_line_to(cr, 22, 30);
  cairo_arc(cr, 32, 30, 10, kPi, 0);
  cairo_line_to(cr, 42, 52);
  cairo_line_to(cr, 54, 52);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(10, 8, 54, 52, {{0, Color::FromBytes(255, 110, 110)}, {1, Color::FromBytes(170, 10, 30)}}), true);
  SetSourceColor(cr, Color::FromBytes(90, 0, 20));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The x values are the left edges of the two legs, 10 to 22 and 42 to 54. The caps are as wide
  // as the legs and end at y 54, 2 units below them, hiding the red ends.
  for (double x : {10.0, 42.0}) {
    cairo_rectangle(cr, x, 44, 12, 10);
    FillWith(cr, LinearGradient(x, 0, x + 12, 0, {{0, Color::FromBytes(250, 250, 255)}, {1, Color::FromBytes(150, 160, 180)}}), true);
    SetSourceColor(cr, Color::FromBytes(60, 60, 80));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void PaintShield(cairo_t* cr) {  // 64 x 64
  // Builds the outline drawn in by `inset`: 0 for the gold edge, 5 for the blue face. The end
  // points move by the inset, but some control points, such as those at y 36, stay put, so the rim
  // is only roughly 5 wide.
  auto path = [cr](double inset) {
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 6 + inset);
    cairo_curve_to(cr, 42, 12 + inset, 50, 12 + inset, 56 - inset, 12 + inset);
    cairo_curve_to(cr, 56 - inset, 36, 48 - inset, 50 - inset, 32, 60 - inset);
    cairo_curve_to(cr, 16 + inset, 50 - inset, 8 + inset, 36, 8 + inset, 12 + inset);
    cairo_curve_to(cr, 14, 12 + inset, 22, 12 + inset, 32, 6 + inset);
    cairo_close_path(cr);
  };
  path(0);
  FillWith(cr, LinearGradient(8, 6, 56, 60, {{0, kGoldLight}, {1, kGoldDark}}));
  path(5);
  FillWith(cr, LinearGradient(8, 6, 56, 60, {{0, Color::FromBytes(90, 150, 255)}, {1, Color::FromBytes(20, 40, 140)}}));
  // Both bars share one stroke, so the translucent white is not doubled where they cross.
  cairo_move_to(cr, 32, 14);
  cairo_line_to(cr, 32, 52);
  cairo_move_to(cr, 16, 26);
  cairo_line_to(cr, 48, 26);
  SetSourceColor(cr, {1, 1, 1, 0.8f});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void PaintHub(cairo_t* cr) {  // 110 x 110: the cap in the middle of the wheel
  const double c = 55;
  cairo_arc(cr, c, c + 3, 50, 0, 2 * kPi);
  SetSourceColor(cr, {0, 0, 0, 0.45f});
  cairo_fill(cr);
  cairo_arc(cr, c, c, 50, 0, 2 * kPi);
  FillWith(cr, LinearGradient(5, 5, 105, 105, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  cairo_arc(cr, c, c, 41, 0, 2 * kPi);
  FillWith(cr, RadialGradient(c - 10, c - 12, 4, 44, {{0, Color::FromBytes(140, 60, 200)}, {1, Color::FromBytes(40, 8, 70)}}));
  // A star in the middle.
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is straight up as y points down, and steps 36 degrees. Even
    // points are tips at radius 30, odd ones notches at 13: five tips in all.
    double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 13 : 30;
    // With no current point after cairo_new_path, the first line_to acts as a move_to, so the loop
    // needs no special first step.
    cairo_line_to(cr, c + std::cos(a) * r, c + std::sin(a) * r);
  }
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(c - 30, c - 30, c + 30, c + 30, {{0, kGoldLight}, {1, kGold}}), true);
  SetSourceColor(cr, kGoldDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_arc(cr, c - 14, c - 18, 16, 0, 2 * kPi);
  // The gloss reaches zero alpha exactly at the disc's radius of 16, so no edge shows.
  FillWith(cr, RadialGradient(c - 14, c - 18, 0, 16, {{0, {1, 1, 1, 0.35f}}, {1, {1, 1, 1, 0}}}));
}

void PaintHalo(cairo_t* cr) {  // 520 x 520: a warm glow and rays behind the wheel
  const double c = 260;
  for (int i = 0; i < 24; ++i) {
    // A ray starts every 15 degrees and is 6 wide, leaving gaps of 9.
    double a0 = i * kPi / 12, a1 = a0 + kPi / 30;
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, 260, a0, a1);
    cairo_close_path(cr);
  }
  // Both gradients fade to nothing at radius 260, half the canvas, so the glow is not cut off at
  // the picture's edge.
  FillWith(cr, RadialGradient(c, c, 150, 260, {{0, {1, 0.85f, 0.4f, 0.22f}}, {1, {1, 0.85f, 0.4f, 0}}}));
  cairo_arc(cr, c, c, 260, 0, 2 * kPi);
  FillWith(cr, RadialGradient(c, c, 200, 260, {{0, {1, 0.75f, 0.3f, 0.45f}}, {1, {1, 0.75f, 0.3f, 0}}}));
}

void PaintBackdrop(cairo_t* cr) {  // 480 x 800
  cairo_rectangle(cr, 0, 0, 480, 800);
  FillWith(cr, LinearGradient(0, 0, 0, 800, {{0, Color::FromBytes(60, 14, 96)}, {0.5, Color::FromBytes(30, 8, 58)},
                                             {1, Color::FromBytes(12, 3, 26)}}));
  // Soft sunburst from behind the wheel.
  for (int i = 0; i < 36; ++i) {
    // Rays 5 degrees wide alternate with gaps of 5. The radius of 900 takes them past the farthest
    // corners, about 501 away; the gradient ends at 620, so they are still faintly visible there.
    double a0 = i * kPi / 18, a1 = a0 + kPi / 36;
    cairo_move_to(cr, 240, 360);
    cairo_arc(cr, 240, 360, 900, a0, a1);
    cairo_close_path(cr);
  }
  FillWith(cr, RadialGradient(240, 360, 0, 620, {{0, {1, 0.7f, 1, 0.12f}}, {1, {1, 0.7f, 1, 0}}}));
  cairo_rectangle(cr, 0, 0, 480, 800);
  FillWith(cr, RadialGradient(240, 40, 10, 380, {{0, {1, 0.55f, 0.9f, 0.25f}}, {1, {1, 0.55f, 0.9f, 0}}}));
  // Marquee bulbs along both sides.
  for (int i = 0; i < 14; ++i) {
    for (double x : {12.0, 468.0}) {
      // The 14 rows run from y 40 to 40 + 13 * 54 = 742, inside the 800 of the canvas.
      double y = 40 + i * 54;
      cairo_arc(cr, x, y, 7, 0, 2 * kPi);
      FillWith(cr, RadialGradient(x, y, 0, 7, {{0, {1, 1, 0.85f, 0.95f}}, {1, {1, 0.7f, 0.2f, 0}}}));
      cairo_arc(cr, x, y, 3, 0, 2 * kPi);
      SetSourceColor(cr, Color::FromBytes(255, 246, 200));
      cairo_fill(cr);
    }
  }
}

void PaintTitle(cairo_t* cr) {  // 440 x 86
  SoftShadow(cr, 12, 14, 416, 58, 26, 5, 0.5f);
  RoundedRectPath(cr, 8, 8, 424, 64, 30);
  FillWith(cr, LinearGradient(0, 8, 0, 72, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  // Inset by 6 on each side, which leaves the gold as a frame.
  RoundedRectPath(cr, 14, 14, 412, 52, 25);
  FillWith(cr, LinearGradient(0, 14, 0, 66, {{0, Color::FromBytes(230, 40, 80)}, {1, Color::FromBytes(110, 6, 40)}}), true);
  SetSourceColor(cr, {1, 1, 1, 0.18f});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundedRectPath(cr, 20, 17, 400, 18, 9);
  FillWith(cr, LinearGradient(0, 17, 0, 35, {{0, {1, 1, 1, 0.28f}}, {1, {1, 1, 1, 0}}}));
  TextStyle s;
  s.size = 32;
  s.color = Color::FromBytes(255, 236, 140);
  s.outline = Color::FromBytes(90, 20, 0);
  s.outlineWidth = 3;
  DrawCenteredText(cr, "WHEEL OF FORTUNE", 220, 40, s);
}

// A glossy pill button face without a label; the label is a text widget.
void GlossyButton(cairo_t* cr, double w, double h, Color top, Color bottom) {
  // The radius stops at 30: a height of 76 would give 34 and gets 30, while 60 gives 26. The face
  // lies 4 units further in with a radius 4 smaller, so its corners stay concentric with the
  // rim's.
  double r = std::min(h / 2 - 4, 30.0);
  SoftShadow(cr, 4, 7, w - 8, h - 10, r, 3, 0.5f);
  RoundedRectPath(cr, 3, 3, w - 6, h - 8, r);
  FillWith(cr, LinearGradient(0, 3, 0, h - 5, {{0, kGoldLight}, {1, kGoldDark}}));
  RoundedRectPath(cr, 7, 7, w - 14, h - 16, r - 4);
  FillWith(cr, LinearGradient(0, 7, 0, h - 9, {{0, top}, {1, bottom}}));
  RoundedRectPath(cr, 12, 9, w - 24, (h - 16) * 0.42, r - 8);
  FillWith(cr, LinearGradient(0, 9, 0, 9 + (h - 16) * 0.42, {{0, {1, 1, 1, 0.45f}}, {1, {1, 1, 1, 0.05f}}}));
}

void PaintPlate(cairo_t* cr, double w, double h) {
  // This is exactly half the rim's height of h - 6, so the ends are half circles: 19 for a height
  // of 44. The face, 3 further in, keeps the same rule.
  double r = h / 2 - 3;
  SoftShadow(cr, 4, 6, w - 8, h - 9, r, 3, 0.45f);
  RoundedRectPath(cr, 2, 2, w - 4, h - 6, r);
  FillWith(cr, LinearGradient(0, 2, 0, h - 4, {{0, kGoldLight}, {1, kGoldDark}}));
  RoundedRectPath(cr, 5, 5, w - 10, h - 12, r - 3);
  FillWith(cr, LinearGradient(0, 5, 0, h - 7, {{0, Color::FromBytes(20, 6, 40)}, {1, Color::FromBytes(58, 20, 96)}}));
}

void PaintRibbon(cairo_t* cr) {  // 440 x 72: the result banner
  // `dir` mirrors the tail. From x 52 with -1 the outer corners fall at 12 and the notch at 26;
  // from 388 with 1 they fall at 428 and 414.
  auto tail = [cr](double x, double dir) {
    cairo_move_to(cr, x, 18);
    cairo_line_to(cr, x + dir * 40, 18);
    cairo_line_to(cr, x + dir * 26, 40);
    cairo_line_to(cr, x + dir * 40, 62);
    cairo_line_to(cr, x, 62);
    cairo_close_path(cr);
    FillWith(cr, LinearGradient(0, 18, 0, 62, {{0, Color::FromBytes(170, 10, 50)}, {1, Color::FromBytes(90, 0, 30)}}));
  };
  // The tails come first because the band, from 44 to 396, has to cover their inner ends.
  tail(52, -1);
  tail(388, 1);
  SoftShadow(cr, 46, 10, 348, 52, 10, 4, 0.5f);
  RoundedRectPath(cr, 44, 6, 352, 56, 10);
  FillWith(cr, LinearGradient(0, 6, 0, 62, {{0, kGoldLight}, {1, kGoldDark}}));
  RoundedRectPath(cr, 49, 11, 342, 46, 7);
  FillWith(cr, LinearGradient(0, 11, 0, 57, {{0, Color::FromBytes(240, 50, 90)}, {1, Color::FromBytes(130, 8, 46)}}));
  RoundedRectPath(cr, 54, 13, 332, 16, 6);
  FillWith(cr, LinearGradient(0, 13, 0, 29, {{0, {1, 1, 1, 0.3f}}, {1, {1, 1, 1, 0}}}));
}

// The lit segment: white-hot at the rim, gold at the hub, with a bright
// edge, so that it stands out on either colour of a theme.
void PaintLitSegment(cairo_t* cr) {  // 80 x 200, the wheel's centre at the bottom middle
  // Half of a sixteenth of a turn, 11.25 degrees to either side of straight up. At radius 196 the
  // segment is about 76.5 wide, so with its outline it just fits the 80 of the canvas.
  const double cx = 40, cy = 200, half = kPi / 16;
  const double a0 = -kPi / 2 - half, a1 = -kPi / 2 + half;
  RingSegmentPath(cr, cx, cy, 18, 196, a0, a1);
  FillWith(cr, RadialGradient(cx, cy, 18, 196, {{0, Color::FromBytes(255, 120, 0)}, {0.5, Color::FromBytes(255, 196, 20)},
                                               {0.85, Color::FromBytes(255, 240, 120)}, {1, Color::FromBytes(255, 255, 230)}}), true);
  SetSourceColor(cr, Color::FromBytes(255, 255, 240));
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // The inner line is drawn in by 6 along the radius but by a fixed angle at the sides: 0.012
  // radians is about 2.3 units at the rim and 0.3 near the hub.
  RingSegmentPath(cr, cx, cy, 24, 190, a0 + 0.012, a1 - 0.012);
  SetSourceColor(cr, Color(1, 0.75f, 0.2f, 0.8f));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

}  // namespace

void InstallWheelArt(ArtLibrary& art, ResourceRegistry& res) {
  // The hub marks the whole set as painted: a registry that holds it gets none of the others
  // either.
  if (res.Has("art/wheel/hub")) return;
  art.AddPainted("art/wheel/reward_coins", {64, 64}, PaintCoins, res);
  art.AddPainted("art/wheel/reward_pile", {64, 64}, PaintCoinPile, res);
  art.AddPainted("art/wheel/reward_diamond", {64, 64}, PaintDiamond, res);
  art.AddPainted("art/wheel/reward_time", {64, 64}, PaintClock, res);
  art.AddPainted("art/wheel/reward_magnet", {64, 64}, PaintMagnet, res);
  art.AddPainted("art/wheel/reward_shield", {64, 64}, PaintShield, res);
  art.AddPainted("art/wheel/hub", {110, 110}, PaintHub, res);
  // The {0.5, 0} agrees with the wheel's centre in the painter: half of 80 is x 40, and the bottom
  // edge is y 200. Change them together.
  art.AddPainted("art/wheel/chunk_glow", {80, 200}, PaintLitSegment, res, {0.5f, 0.0f});
  art.AddPainted("art/wheel/halo", {520, 520}, PaintHalo, res);
  art.AddPainted("art/wheel/backdrop", {480, 800}, PaintBackdrop, res);
  art.AddPainted("art/wheel/title", {440, 86}, PaintTitle, res);
  art.AddPainted("art/wheel/ribbon", {440, 72}, PaintRibbon, res);
  // The size is repeated inside the lambda because a painter receives only the context; both must
  // agree or the button will not fill its picture.
  art.AddPainted("art/wheel/button_green", {240, 76}, [](cairo_t* cr) {
    GlossyButton(cr, 240, 76, Color::FromBytes(90, 230, 110), Color::FromBytes(10, 120, 40));
  }, res);
  art.AddPainted("art/wheel/button_blue", {240, 76}, [](cairo_t* cr) {
    GlossyButton(cr, 240, 76, Color::FromBytes(90, 170, 255), Color::FromBytes(20, 60, 170));
  }, res);
  art.AddPainted("art/wheel/button_gold", {240, 60}, [](cairo_t* cr) {
    GlossyButton(cr, 240, 60, Color::FromBytes(255, 220, 90), Color::FromBytes(210, 110, 0));
  }, res);
  art.AddPainted("art/wheel/plate_wide", {200, 44}, [](cairo_t* cr) { PaintPlate(cr, 200, 44); }, res);
  art.AddPainted("art/wheel/plate_long", {300, 34}, [](cairo_t* cr) { PaintPlate(cr, 300, 34); }, res);
  art.AddPainted("art/wheel/coin_icon", {40, 40}, [](cairo_t* cr) { Coin(cr, 20, 19, 16); }, res);
}

}  // namespace zen
