// Sections: colours and helpers, the horse and rider, the track, lines and
// signs, panels and buttons, the minimap, sounds, registration.
#include "game/art/race_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/art/art_module.h"
#include "engine/art/paint.h"
#include "engine/core/log.h"

namespace zen {

namespace {

// --- colours and helpers ------------------------------------------------------

const std::string kPrefix = "art/race/";

const Color kGoldLight = Color::FromBytes(255, 236, 150);
const Color kGold = Color::FromBytes(244, 190, 48);
const Color kGoldDark = Color::FromBytes(150, 92, 6);
const Color kVioletTop = Color::FromBytes(74, 28, 128);
const Color kVioletBottom = Color::FromBytes(22, 6, 50);

// Indexed by horse from 0, in the same order as kCoats and kHorseNames. The colour is used for the
// saddle cloth, the rider and the disc on the pick button, so reordering one table alone would
// give a horse another's name or colours.
const Color kSilks[art::kRaceHorses] = {
    Color::FromBytes(40, 110, 245), Color::FromBytes(0, 205, 225), Color::FromBytes(40, 190, 70),
    Color::FromBytes(255, 96, 190), Color::FromBytes(235, 40, 52),  Color::FromBytes(255, 212, 30),
};

// The socks colour covers the lower third or so of each leg's lower bone; body and mane are shaded
// lighter or darker where they are painted, so one entry is enough for the whole animal.
struct Coat {
  Color body, mane, socks;
};
// Bay, grey, chestnut, black, dark bay, palomino.
const Coat kCoats[art::kRaceHorses] = {
    {Color::FromBytes(150, 78, 34), Color::FromBytes(30, 18, 14), Color::FromBytes(40, 26, 20)},
    {Color::FromBytes(196, 196, 204), Color::FromBytes(110, 110, 122), Color::FromBytes(235, 235, 240)},
    {Color::FromBytes(196, 98, 42), Color::FromBytes(150, 60, 24), Color::FromBytes(240, 232, 220)},
    {Color::FromBytes(52, 44, 52), Color::FromBytes(20, 16, 20), Color::FromBytes(36, 30, 36)},
    {Color::FromBytes(104, 56, 30), Color::FromBytes(24, 14, 10), Color::FromBytes(235, 228, 215)},
    {Color::FromBytes(226, 184, 104), Color::FromBytes(250, 242, 222), Color::FromBytes(250, 242, 222)},
};

// Stacks six black rounded rectangles, the largest first, each with a sixth of alpha. The
// outermost ring gets one layer and the middle all six, so the edge fades in steps. The layers
// blend rather than add: with alpha 0.6 the middle reaches 1 - 0.9^6 = 0.47. The radius grows with
// the rectangle to keep the corners concentric.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, float alpha) {
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    double g = spread * i / steps;
    RoundedRectPath(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    SetSourceColor(cr, {0, 0, 0, alpha / steps});
    cairo_fill(cr);
  }
}

// Layers a shadow, a gold plate, a coloured face inset by 3 and a white gloss. The shadow reaches
// 1 pixel past the sides and 3 below the given rectangle, so callers must leave that margin in
// their picture. `radius` has to be larger than 3, as the face uses radius - 3.
void GlossyPill(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom, double radius) {
  SoftShadow(cr, x + 2, y + 4, w - 4, h - 4, radius, 3, 0.5f);
  RoundedRectPath(cr, x, y, w, h, radius);
  FillWith(cr, LinearGradient(0, y, 0, y + h, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, x + 3, y + 3, w - 6, h - 6, radius - 3);
  FillWith(cr, LinearGradient(0, y + 3, 0, y + h - 3, {{0, Shade(top, 1.12f)}, {0.55, top}, {1, bottom}}));
  // The gloss covers 42% of the height left after a 5-pixel inset at top and bottom, and its
  // gradient ends where its shape does: for a pill 64 high that is 54 * 0.42 = 22.7 pixels.
  RoundedRectPath(cr, x + 8, y + 5, w - 16, (h - 10) * 0.42, (radius - 3) * 0.7);
  FillWith(cr, LinearGradient(0, y + 5, 0, y + 5 + (h - 10) * 0.42, {{0, {1, 1, 1, 0.5f}}, {1, {1, 1, 1, 0.04f}}}));
}

// Here w and h are the whole picture's size, not the plate's. The shadow grows by 5 from an inset
// rectangle and ends one pixel inside the left, right and bottom edges, so it is not cut off. The
// plate itself stops at h - 7 to leave room for the shadow below it.
void GoldPanel(cairo_t* cr, double w, double h, double radius, double rim) {
  SoftShadow(cr, 6, 8, w - 12, h - 14, radius, 5, 0.6f);
  RoundedRectPath(cr, 4, 3, w - 8, h - 10, radius);
  FillWith(cr, LinearGradient(0, 3, 0, h - 7, {{0, kGoldLight}, {0.45, kGold}, {1, kGoldDark}}));
  const double in = 4 + rim;
  // The inner face is inset by `rim` on all sides and its radius shrinks by the same amount, which
  // keeps the gold border even. For 920 x 560 with rim 8 it starts at (12, 11) and measures 896 x
  // 534.
  RoundedRectPath(cr, in, 3 + rim, w - 2 * in, h - 10 - 2 * rim, radius - rim);
  FillWith(cr, LinearGradient(0, 3 + rim, 0, h - 7 - rim, {{0, kVioletTop.WithAlpha(0.96f)}, {1, kVioletBottom.WithAlpha(0.96f)}}),
           true);
  cairo_set_line_width(cr, 1.5);
  SetSourceColor(cr, {1, 1, 1, 0.16f});
  cairo_stroke(cr);
  // On a tall panel the sheen is 50 pixels high, as 560 * 0.16 = 89.6 is capped. It starts at 15
  // and ends at 65 with rim 8, while its gradient is already clear at 61, so no lower edge shows.
  RoundedRectPath(cr, in + 6, 3 + rim + 4, w - 2 * in - 12, std::min(50.0, h * 0.16), radius - rim - 4);
  FillWith(cr, LinearGradient(0, 3 + rim, 0, 3 + rim + 50, {{0, {1, 1, 1, 0.10f}}, {1, {1, 1, 1, 0}}}));
}

// Marquee bulbs along a line, lit and unlit in turn.
void Bulbs(cairo_t* cr, double x0, double x1, double y, double step, double r) {
  int i = 0;
  // The 0.01 allowance keeps the last bulb when repeated adding of a fractional step lands a hair
  // past x1. From 22 to 128 in steps of 13.25 this gives nine bulbs.
  for (double x = x0; x <= x1 + 0.01; x += step, ++i) {
    cairo_arc(cr, x, y, r * 2.2, 0, 2 * kPi);
    FillWith(cr, RadialGradient(x, y, 0, r * 2.2, {{0, {1, 0.9f, 0.6f, 0.45f}}, {1, {1, 0.8f, 0.4f, 0}}}));
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    FillWith(cr, RadialGradient(x - r * 0.3, y - r * 0.3, 0.2, r,
                                {{0, {1, 1, 0.95f, 1}}, {1, i % 2 ? Color::FromBytes(255, 200, 90) : Color::FromBytes(255, 240, 170)}}));
  }
}

// --- the horse and rider --------------------------------------------------------

struct Pt {
  double x, y;
};

// One leg from its top joint: the upper bone at `upper` degrees from
// straight down (positive forward), the lower bone at `lower`.
void Leg(cairo_t* cr, Pt joint, double upper, double lower, double l1, double l2, double w1, double w2, Color coat,
         Color sock, Color outline) {
  // Both angles are measured from straight down, so `lower` is absolute and does not add to
  // `upper`. With y growing downwards, sine gives the forward shift and cosine the drop: 30
  // degrees on a bone of 28 puts the knee 14 forward and 24.2 down.
  const double a1 = upper * kPi / 180, a2 = lower * kPi / 180;
  const Pt knee{joint.x + l1 * std::sin(a1), joint.y + l1 * std::cos(a1)};
  const Pt hoof{knee.x + l2 * std::sin(a2), knee.y + l2 * std::cos(a2)};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Outline first, then the coat.
  for (int pass = 0; pass < 2; ++pass) {
    // The outline pass is 2.4 wider, which leaves 1.2 showing on each side. Both bones are
    // outlined before either is coated; doing one whole bone after the other would draw an outline
    // across the knee.
    const double grow = pass == 0 ? 2.4 : 0;
    SetSourceColor(cr, pass == 0 ? outline : coat);
    cairo_set_line_width(cr, w1 + grow);
    cairo_move_to(cr, joint.x, joint.y);
    cairo_line_to(cr, knee.x, knee.y);
    cairo_stroke(cr);
    cairo_set_line_width(cr, w2 + grow);
    cairo_move_to(cr, knee.x, knee.y);
    cairo_line_to(cr, hoof.x, hoof.y);
    cairo_stroke(cr);
  }
  // Sock above the hoof, then the hoof itself.
  const double sx = hoof.x - (hoof.x - knee.x) * 0.35, sy = hoof.y - (hoof.y - knee.y) * 0.35;
  // The sock starts 35% of the way up the lower bone and has the coat's width w2, so it replaces
  // the coat there but leaves the outline visible.
  SetSourceColor(cr, sock);
  cairo_set_line_width(cr, w2);
  cairo_move_to(cr, sx, sy);
  cairo_line_to(cr, hoof.x, hoof.y);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, hoof.x, hoof.y);
  // Turning by -a2 lines the local downward axis up with the lower bone, so the hoof tilts with
  // the leg. The rectangle runs from -0.65 to 0.75 of w2, a little further forward than back.
  cairo_rotate(cr, -a2);
  RoundedRectPath(cr, -w2 * 0.65, -1, w2 * 1.4, 5, 1.5);
  SetSourceColor(cr, Color::FromBytes(28, 22, 20));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Eases from 0 to 1 with zero slope at both ends, so a leg slows down before it changes direction.
// Halfway stays 0.5, while 0.25 becomes 0.156. Expects t within 0..1.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// A leg's angles at stride phase q (0..1): stance sweeps it back nearly
// straight, the swing folds it and brings it forward.
void LegAngles(double q, bool front, double& upper, double& lower) {
  // A front leg swings from 34 degrees forward at q = 0, through 0 at q = 0.21, to 34 back at q =
  // 0.42, then returns to 34 by q = 1, so the upper bone's angle joins up when the phase wraps. A
  // hind leg does the same with 30, then tilts back by 8, giving 22 to -38.
  const double reach = front ? 34 : 30;
  const double stance = 0.42;
  if (q < stance) {
    const double t = Smooth(q / stance);
    upper = reach - 2 * reach * t;
    lower = upper + (front ? 4 : -6);
  } else {
    const double t = (q - stance) / (1 - stance);
    upper = -reach + 2 * reach * Smooth(t);
    // The fold is zero at both ends of the swing and greatest in the middle. For a front leg at t
    // = 0.5 the upper bone is vertical and the lower one is at -95 degrees, which tucks the hoof
    // up behind the knee.
    const double fold = std::sin(kPi * t) * (front ? 95 : 70);
    lower = front ? upper - fold : upper - fold * 0.35 + (t > 0.5 ? 0 : -10);
  }
  if (!front) upper -= 8;  // the hind thigh slopes back
}

// The horse and rider facing right, on a 200 x 150 design grid, at stride
// phase `p` (0..1); `p` < 0 paints the standing pose.
void PaintHorse(cairo_t* cr, int index, double p) {
  const Coat& coat = kCoats[index];
  const Color silk = kSilks[index];
  const Color outline = Shade(coat.body, 0.45f).WithAlpha(1);
  const bool standing = p < 0;
  // These movements are sines of the whole cycle, so the pose at p = 1 would equal that at p = 0
  // and the frames can loop. Negative y is up: at p = 0.25 the body is lifted by 3.2. The added
  // constants make head, tail and rider lag or lead the body instead of moving in step.
  const double bob = standing ? 0 : -3.2 * std::sin(2 * kPi * p);
  const double head = standing ? 0 : 2.5 * std::sin(2 * kPi * p + 1.2);
  // All coordinates below are on the design grid; this turns its 200 x 150 into 180 x 135 picture
  // pixels.
  cairo_scale(cr, 0.9, 0.9);

  // Ground shadow.
  cairo_save(cr);
  // The current path is not undone by cairo_restore, so the circle stays squashed to an ellipse 70
  // by 8.4 while the gradient that fills it is laid out in normal, unsquashed coordinates.
  cairo_translate(cr, 100, 144);
  cairo_scale(cr, 1, 0.12);
  cairo_arc(cr, 0, 0, 70, 0, 2 * kPi);
  cairo_restore(cr);
  FillWith(cr, RadialGradient(100, 144, 0, 70, {{0, {0, 0, 0, 0.35f}}, {1, {0, 0, 0, 0}}}));

  // Leg phases: hind far, hind near, fore far, fore near.
  const double offsets[4] = {0.0, 0.1, 0.3, 0.4};
  // Indices 0 and 2 are the far legs, painted before the body, and 1 and 3 the near legs, painted
  // after it. The tables `offsets` and `stand` use this same order, and i >= 2 picks the front
  // legs.
  double up[4], lo[4];
  for (int i = 0; i < 4; ++i) {
    if (standing) {
      const double stand[4][2] = {{-6, 2}, {-12, -4}, {4, 2}, {-3, -1}};
      up[i] = stand[i][0];
      lo[i] = stand[i][1];
    } else {
      double q = p - offsets[i];
      // Subtracting the floor wraps the phase into 0..1 for negative values too: p = 0.05 with
      // offset 0.3 gives -0.25, which becomes 0.75.
      q -= std::floor(q);
      LegAngles(q, i >= 2, up[i], lo[i]);
    }
  }
  const Pt hip{64, 84 + bob}, shoulder{130, 88 + bob};
  const Color far = Shade(coat.body, 0.72f);
  const Color farSock = Shade(coat.socks, 0.75f);
  // The far legs are darker, slightly thinner and moved 4 towards the middle of the horse, so they
  // read as standing behind the near pair.
  Leg(cr, {hip.x + 4, hip.y}, up[0], lo[0], 28, 30, 12, 7, far, farSock, outline);
  Leg(cr, {shoulder.x - 4, shoulder.y}, up[2], lo[2], 26, 30, 11, 7, far, farSock, outline);

  // Tail, waving with the stride.
  const double wave = standing ? 0 : 5 * std::sin(2 * kPi * p + 2.0);
  // The root follows the body's bob and the tip the wave, so the tail bends instead of sliding. It
  // is painted before the body, which covers the root.
  cairo_move_to(cr, 46, 58 + bob);
  cairo_curve_to(cr, 30, 56 + bob, 16, 66 + wave, 8, 92 + wave);
  cairo_curve_to(cr, 18, 88 + wave, 30, 78 + bob, 47, 70 + bob);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(46, 0, 8, 0, {{0, coat.mane}, {1, Shade(coat.mane, 0.7f)}}), true);
  SetSourceColor(cr, outline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);

  // Body.
  cairo_save(cr);
  // What is drawn up to the matching restore, including head, saddle and rider, moves with the
  // body through this translate. Legs and tail lie outside it and add `bob` to their own
  // coordinates instead, so a change to the bob must keep both ways in step.
  cairo_translate(cr, 0, bob);
  auto body = [&] {
    cairo_move_to(cr, 140, 68);
    cairo_curve_to(cr, 148, 80, 142, 96, 126, 98);
    cairo_curve_to(cr, 105, 102, 85, 102, 66, 96);
    cairo_curve_to(cr, 50, 92, 40, 80, 42, 67);
    cairo_curve_to(cr, 44, 53, 60, 49, 78, 53);
    cairo_curve_to(cr, 95, 57, 110, 55, 122, 51);
    cairo_curve_to(cr, 131, 49, 137, 58, 140, 68);
    cairo_close_path(cr);
  };
  body();
  FillWith(cr, LinearGradient(0, 48, 0, 102, {{0, Shade(coat.body, 1.18f)}, {0.55, coat.body}, {1, Shade(coat.body, 0.7f)}}),
           true);
  SetSourceColor(cr, outline);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Muscle shading of the hindquarter and shoulder.
  cairo_arc(cr, 62, 72, 17, 0, 2 * kPi);
  FillWith(cr, RadialGradient(58, 66, 2, 20, {{0, {1, 1, 1, 0.18f}}, {1, {1, 1, 1, 0}}}));
  cairo_arc(cr, 128, 78, 13, 0, 2 * kPi);
  FillWith(cr, RadialGradient(126, 72, 2, 15, {{0, {1, 1, 1, 0.14f}}, {1, {1, 1, 1, 0}}}));

  // Neck and head, nodding a little against the body.
  cairo_save(cr);
  // The nod applies to the neck, head, mane and bridle only and ends at the restore after the
  // bridle. It sits on top of the body's bob, so `head` is the movement relative to the body.
  cairo_translate(cr, 0, head);
  auto neck = [&] {
    cairo_move_to(cr, 112, 60);
    cairo_curve_to(cr, 126, 46, 144, 34, 160, 27);
    cairo_curve_to(cr, 172, 30, 184, 38, 193, 48);
    cairo_curve_to(cr, 197, 53, 194, 59, 188, 59);
    cairo_curve_to(cr, 180, 60, 172, 57, 166, 53);
    cairo_curve_to(cr, 158, 58, 152, 66, 148, 74);
    cairo_curve_to(cr, 146, 80, 142, 85, 134, 86);
    cairo_close_path(cr);
  };
  neck();
  FillWith(cr, LinearGradient(120, 26, 160, 84, {{0, Shade(coat.body, 1.15f)}, {1, Shade(coat.body, 0.85f)}}), true);
  SetSourceColor(cr, outline);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Ear, mane, eye, nostril, blaze.
  cairo_move_to(cr, 158, 29);
  cairo_line_to(cr, 162, 15);
  cairo_line_to(cr, 167, 29);
  cairo_close_path(cr);
  SetSourceColor(cr, Shade(coat.body, 0.9f));
  cairo_fill_preserve(cr);
  SetSourceColor(cr, outline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 112, 58);
  cairo_curve_to(cr, 126, 44, 142, 32, 159, 26);
  cairo_curve_to(cr, 152, 35, 144, 41, 137, 45);
  cairo_curve_to(cr, 130, 50, 125, 55, 120, 63);
  cairo_close_path(cr);
  SetSourceColor(cr, coat.mane);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    const double t = i / 4.0;
    // Five strands are rooted along the crest from (116, 56) to (156, 28). Their ends trail 10
    // behind and shift by up to 2 with the tail's wave, as 5 * 0.4 = 2; the strand's index moves
    // each one at a different moment.
    const double mx = 116 + 40 * t, my = 56 - 28 * t;
    cairo_move_to(cr, mx, my);
    cairo_line_to(cr, mx - 10 - wave * 0.4, my + 3 + 2 * std::sin(i + p * 6.28));
    SetSourceColor(cr, coat.mane);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 174, 37, 2.4, 0, 2 * kPi);
  SetSourceColor(cr, Color::FromBytes(20, 12, 10));
  cairo_fill(cr);
  cairo_arc(cr, 174.7, 36.3, 0.8, 0, 2 * kPi);
  SetSourceColor(cr, {1, 1, 1, 0.9f});
  cairo_fill(cr);
  cairo_arc(cr, 191, 53, 1.6, 0, 2 * kPi);
  SetSourceColor(cr, Shade(outline, 0.8f));
  cairo_fill(cr);
  // Only horses 1, 3 and 5, counted as the player sees them, have the white blaze.
  if (index == 2 || index == 4 || index == 0) {
    cairo_move_to(cr, 172, 31);
    cairo_curve_to(cr, 182, 37, 189, 45, 193, 50);
    cairo_curve_to(cr, 187, 47, 178, 39, 170, 34);
    cairo_close_path(cr);
    SetSourceColor(cr, {1, 1, 1, 0.85f});
    cairo_fill(cr);
  }
  // Bridle.
  SetSourceColor(cr, Color::FromBytes(40, 20, 14));
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, 164, 30);
  cairo_line_to(cr, 174, 55);
  cairo_move_to(cr, 170, 45);
  cairo_line_to(cr, 191, 50);
  cairo_stroke(cr);
  cairo_restore(cr);  // head

  // Saddle cloth with the horse's number, and the saddle.
  RoundedRectPath(cr, 82, 55, 36, 25, 4);
  FillWith(cr, LinearGradient(0, 55, 0, 80, {{0, Shade(silk, 1.1f)}, {1, Shade(silk, 0.75f)}}), true);
  SetSourceColor(cr, {1, 1, 1, 0.9f});
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  TextStyle num;
  num.size = 13;
  num.color = Color::White();
  num.outline = Shade(silk, 0.4f);
  num.outlineWidth = 1.6;
  // Indices start at 0 but the painted number starts at 1, matching the pick buttons and the
  // picture names.
  DrawCenteredText(cr, std::to_string(index + 1), 95, 69, num);
  cairo_move_to(cr, 94, 54);
  cairo_curve_to(cr, 100, 49, 112, 49, 120, 52);
  cairo_line_to(cr, 118, 56);
  cairo_curve_to(cr, 110, 54, 100, 54, 95, 57);
  cairo_close_path(cr);
  SetSourceColor(cr, Color::FromBytes(60, 30, 16));
  cairo_fill(cr);

  // Rider, crouched forward: boot and breeches, silks, cap, arms to the reins.
  const double jb = standing ? 0 : 1.2 * std::sin(2 * kPi * p + 0.6);
  cairo_save(cr);
  // The rider's own small movement is added to the body's bob, so he rises and sinks against the
  // saddle instead of being fixed to it.
  cairo_translate(cr, 0, jb);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSourceColor(cr, Color::FromBytes(245, 244, 238));
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, 100, 46);
  cairo_line_to(cr, 116, 53);
  cairo_stroke(cr);
  SetSourceColor(cr, Color::FromBytes(24, 20, 24));
  cairo_set_line_width(cr, 6);
  cairo_move_to(cr, 116, 53);
  cairo_line_to(cr, 112, 64);
  cairo_stroke(cr);
  // Torso.
  cairo_move_to(cr, 94, 44);
  cairo_curve_to(cr, 98, 30, 112, 22, 126, 24);
  cairo_curve_to(cr, 130, 28, 128, 36, 122, 38);
  cairo_curve_to(cr, 114, 42, 106, 48, 100, 50);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, 22, 0, 50, {{0, Shade(silk, 1.2f)}, {1, Shade(silk, 0.8f)}}), true);
  SetSourceColor(cr, Shade(silk, 0.45f));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // A white sash across the silks.
  cairo_move_to(cr, 104, 44);
  cairo_line_to(cr, 118, 26);
  SetSourceColor(cr, {1, 1, 1, 0.85f});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Arm to the hands on the neck, and the reins to the bit.
  SetSourceColor(cr, Shade(silk, 0.9f));
  cairo_set_line_width(cr, 5.5);
  cairo_move_to(cr, 120, 30);
  cairo_line_to(cr, 134, 40);
  // The rider is painted outside the head's transform, so `head` is added by hand here. The hands
  // take half of the nod and the rein's far end all of it, which keeps that end with the bridle at
  // (174, 55).
  cairo_line_to(cr, 148, 44 + head * 0.5);
  cairo_stroke(cr);
  cairo_arc(cr, 149, 44 + head * 0.5, 2.8, 0, 2 * kPi);
  SetSourceColor(cr, Color::FromBytes(245, 244, 238));
  cairo_fill(cr);
  SetSourceColor(cr, Color::FromBytes(60, 30, 16));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 149, 44 + head * 0.5);
  cairo_line_to(cr, 174, 55 + head);
  cairo_stroke(cr);
  // Head in the silks' cap with a peak.
  cairo_arc(cr, 130, 20, 7, 0, 2 * kPi);
  FillWith(cr, RadialGradient(128, 17, 1, 8, {{0, Shade(silk, 1.35f)}, {1, Shade(silk, 0.75f)}}), true);
  SetSourceColor(cr, Shade(silk, 0.4f));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  cairo_move_to(cr, 135, 18);
  cairo_line_to(cr, 142, 20);
  cairo_line_to(cr, 135, 22);
  cairo_close_path(cr);
  SetSourceColor(cr, Shade(silk, 0.55f));
  cairo_fill(cr);
  cairo_arc(cr, 134, 24, 2.6, 0, 2 * kPi);
  SetSourceColor(cr, Color::FromBytes(236, 190, 150));
  cairo_fill(cr);
  cairo_restore(cr);  // rider
  cairo_restore(cr);  // body bob

  // Near legs over the body.
  Leg(cr, hip, up[1], lo[1], 28, 30, 13, 7.5, coat.body, coat.socks, outline);
  Leg(cr, shoulder, up[3], lo[3], 26, 30, 12, 7.5, coat.body, coat.socks, outline);
}

// --- the track ------------------------------------------------------------------

// Reference-pixel rows of the track tile (y from the tile's top edge).
constexpr double kStandsBottom = 140, kRailBottom = 170, kLanesBottom = 860, kInnerRailBottom = 890;
// The lanes fill 860 - 170 = 690 reference pixels, 115 each. The start and finish lines have these
// two numbers written out, so a change to the lane rows or the count must reach them as well.
constexpr int kLanes = 6;

void PaintRail(cairo_t* cr, double w, double top, double bottom) {
  // Posts at the tile's quarter points, so the row repeats at the seam.
  for (int i = 0; i < 4; ++i) {
    const double x = w * (i + 0.5) / 4;
    cairo_rectangle(cr, x - 3, top + 6, 6, bottom - top - 6);
    FillWith(cr, LinearGradient(x - 3, 0, x + 3, 0, {{0, Color::FromBytes(200, 200, 210)}, {0.5, Color::White()},
                                                      {1, Color::FromBytes(170, 170, 185)}}));
  }
  // The bar covers top + 2 to top + 11 and is painted after the posts, which start at top + 6, so
  // it hides their upper ends.
  cairo_rectangle(cr, 0, top + 2, w, 9);
  FillWith(cr, LinearGradient(0, top + 2, 0, top + 11, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  cairo_rectangle(cr, 0, top + 2, w, 2);
  SetSourceColor(cr, {1, 1, 1, 0.6f});
  cairo_fill(cr);
}

void PaintTrackTile(cairo_t* cr) {
  // The tile is painted in bands from top to bottom, and within a band from back to front. Since
  // copies are laid side by side, details that reach the left or right edge have to continue on
  // the opposite edge or the seam will show.
  const double w = art::kTrackTileSize.x, h = art::kTrackTileSize.y;
  // Grandstand: a violet roof with gold trim and bulbs, the crowd below.
  cairo_rectangle(cr, 0, 0, w, kStandsBottom);
  FillWith(cr, LinearGradient(0, 0, 0, kStandsBottom, {{0, Color::FromBytes(38, 12, 74)}, {1, Color::FromBytes(70, 26, 110)}}));
  cairo_rectangle(cr, 0, 0, w, 26);
  FillWith(cr, LinearGradient(0, 0, 0, 26, {{0, Color::FromBytes(120, 50, 190)}, {1, Color::FromBytes(60, 18, 110)}}));
  cairo_rectangle(cr, 0, 26, w, 7);
  FillWith(cr, LinearGradient(0, 26, 0, 33, {{0, kGoldLight}, {1, kGoldDark}}));
  // Starting half a step in leaves the normal 25-pixel gap between the last bulb of one tile and
  // the first of the next, provided the width is a multiple of 25.
  Bulbs(cr, 12.5, w, 13, 25, 3.2);
  // Pillars.
  for (int i = 0; i < 4; ++i) {
    // The same positions as the posts in PaintRail, so each pillar stands in line with a rail
    // post.
    const double x = w * (i + 0.5) / 4;
    cairo_rectangle(cr, x - 4, 33, 8, kStandsBottom - 33);
    FillWith(cr, LinearGradient(x - 4, 0, x + 4, 0, {{0, kGoldDark}, {0.5, kGoldLight}, {1, kGoldDark}}));
  }
  // Crowd: rows of heads and shoulders in many colours, fixed per tile.
  uint32_t seed = 12345;
  // A small repeatable generator: the unsigned product wraps by design, and the top 24 bits
  // divided by 2^24 give a value from 0 up to but not including 1. The fixed seed makes each
  // repaint identical. The sequence is shared with the tufts of grass further down, so adding or
  // removing one call changes everything drawn after it.
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0;
  };
  const Color shirts[] = {Color::FromBytes(230, 60, 90), Color::FromBytes(60, 140, 240), Color::FromBytes(250, 210, 60),
                          Color::FromBytes(90, 200, 120), Color::FromBytes(240, 240, 250), Color::FromBytes(200, 90, 220),
                          Color::FromBytes(255, 140, 40)};
  const Color skins[] = {Color::FromBytes(240, 200, 160), Color::FromBytes(200, 150, 110), Color::FromBytes(140, 96, 66),
                         Color::FromBytes(90, 60, 40)};
  for (int row = 0; row < 4; ++row) {
    const double y = 52 + row * 22;
    // Rows run from back to front at y = 52, 74, 96 and 118, with brightness rising from 0.55 to
    // 1. Nearer people overlap those behind them, and the darker back rows give depth.
    const double shade = 0.55 + 0.15 * row;
    // Odd rows start 7 further right, half of the 14-pixel spacing, so heads show in the gaps of
    // the row behind.
    for (double x = 6 + (row % 2) * 7; x < w; x += 14) {
      const double jx = x + (rnd() - 0.5) * 4;
      const Color shirt = Shade(shirts[static_cast<int>(rnd() * 7) % 7], static_cast<float>(shade));
      RoundedRectPath(cr, jx - 6, y + 4, 12, 14, 5);
      SetSourceColor(cr, shirt);
      cairo_fill(cr);
      cairo_arc(cr, jx, y, 4.4, 0, 2 * kPi);
      SetSourceColor(cr, Shade(skins[static_cast<int>(rnd() * 4) % 4], static_cast<float>(shade + 0.1)));
      cairo_fill(cr);
      // Now and then a raised arm waving a flag.
      if (rnd() < 0.12) {
        // Arm and flag are painted straight after their owner, so a neighbour to the right in the
        // same row can cover part of them.
        cairo_move_to(cr, jx + 4, y + 6);
        cairo_line_to(cr, jx + 8, y - 10);
        SetSourceColor(cr, Shade(shirt, 1.1f));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, jx + 8, y - 16, 8, 6);
        SetSourceColor(cr, shirts[static_cast<int>(rnd() * 7) % 7]);
        cairo_fill(cr);
      }
    }
  }
  // Warm light from the roof over the crowd.
  cairo_rectangle(cr, 0, 33, w, kStandsBottom - 33);
  FillWith(cr, LinearGradient(0, 33, 0, kStandsBottom, {{0, {1, 0.85f, 0.5f, 0.18f}}, {1, {0, 0, 0, 0.15f}}}));

  // Outer rail.
  cairo_rectangle(cr, 0, kStandsBottom, w, kRailBottom - kStandsBottom);
  FillWith(cr, LinearGradient(0, kStandsBottom, 0, kRailBottom, {{0, Color::FromBytes(20, 90, 40)}, {1, Color::FromBytes(30, 120, 50)}}));
  PaintRail(cr, w, kStandsBottom, kRailBottom);

  // Turf lanes with mowing stripes and white lane lines.
  const double laneH = (kLanesBottom - kRailBottom) / kLanes;
  for (int i = 0; i < kLanes; ++i) {
    // Lane tops are at 170, 285, 400, 515, 630 and 745, and the last lane ends at 860, where the
    // inner rail begins.
    const double y = kRailBottom + i * laneH;
    const Color a = i % 2 ? Color::FromBytes(44, 150, 64) : Color::FromBytes(54, 168, 74);
    cairo_rectangle(cr, 0, y, w, laneH);
    FillWith(cr, LinearGradient(0, y, 0, y + laneH, {{0, Shade(a, 1.08f)}, {1, Shade(a, 0.9f)}}));
    // Hoof-worn band where the horses run.
    cairo_rectangle(cr, 0, y + laneH * 0.72, w, laneH * 0.2);
    // The alpha of 40 out of 255 lets the turf shine through. The band covers 72% to 92% of the
    // lane, which is 82.8 to 105.8 pixels below its top.
    SetSourceColor(cr, Color::FromBytes(120, 90, 40, 40));
    cairo_fill(cr);
    // Tufts.
    for (int k = 0; k < 16; ++k) {
      // The roots keep 6 pixels away from both lane edges. A blade is at most 6 high, so none
      // reaches into the lane above, which has already been painted.
      const double tx = rnd() * w, ty = y + 6 + rnd() * (laneH - 12);
      cairo_move_to(cr, tx, ty);
      cairo_line_to(cr, tx + 2, ty - 5);
      cairo_move_to(cr, tx + 3, ty);
      cairo_line_to(cr, tx + 3, ty - 6);
      SetSourceColor(cr, Shade(a, 1.3f).WithAlpha(0.7f));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    // The line straddles the border by 1.5 on each side and must follow this lane's turf, which
    // would otherwise cover its lower half. The first lane has none because the rail marks its
    // upper edge.
    if (i > 0) {
      cairo_rectangle(cr, 0, y - 1.5, w, 3);
      SetSourceColor(cr, {1, 1, 1, 0.75f});
      cairo_fill(cr);
    }
  }
  // Inner rail.
  cairo_rectangle(cr, 0, kLanesBottom, w, kInnerRailBottom - kLanesBottom);
  FillWith(cr, LinearGradient(0, kLanesBottom, 0, kInnerRailBottom, {{0, Color::FromBytes(30, 110, 46)}, {1, Color::FromBytes(22, 90, 38)}}));
  PaintRail(cr, w, kLanesBottom, kInnerRailBottom);

  // Infield lawn: wide diagonal mowing stripes and a hedge along the rail.
  cairo_rectangle(cr, 0, kInnerRailBottom, w, h - kInnerRailBottom);
  FillWith(cr, LinearGradient(0, kInnerRailBottom, 0, h, {{0, Color::FromBytes(34, 120, 54)}, {1, Color::FromBytes(14, 60, 30)}}));
  cairo_save(cr);
  cairo_rectangle(cr, 0, kInnerRailBottom, w, h - kInnerRailBottom);
  // The stripes start and end outside the tile; the clip cuts them to the lawn so they do not run
  // over its edges.
  cairo_clip(cr);
  // Each stripe is 50 wide with 50 between, and leans 45 degrees because its top is shifted by
  // exactly the lawn's height. Starting at -h brings in the stripes that enter from the left. The
  // pattern meets itself at the seam when the tile's width is a multiple of 100.
  for (double x = -h; x < w + h; x += 100) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 50, h);
    cairo_line_to(cr, x + 50 + (h - kInnerRailBottom), kInnerRailBottom);
    cairo_line_to(cr, x + (h - kInnerRailBottom), kInnerRailBottom);
    cairo_close_path(cr);
  }
  SetSourceColor(cr, {1, 1, 1, 0.05f});
  cairo_fill(cr);
  cairo_restore(cr);
  // Bushes sit 20 apart with a radius of 12, so neighbours overlap into a closed hedge. The
  // smaller light circle, up and to the left, gives each one a lit side.
  for (double x = 0; x < w; x += 20) {
    cairo_arc(cr, x + 10, kInnerRailBottom + 10, 12, 0, 2 * kPi);
    SetSourceColor(cr, Color::FromBytes(16, 80, 34));
    cairo_fill(cr);
    cairo_arc(cr, x + 7, kInnerRailBottom + 6, 5, 0, 2 * kPi);
    SetSourceColor(cr, Color::FromBytes(40, 130, 60, 180));
    cairo_fill(cr);
  }
  // Flowers along the hedge.
  const Color petals[] = {Color::FromBytes(255, 90, 150), Color::FromBytes(255, 220, 80), Color::White()};
  for (double x = 8; x < w; x += 26) {
    cairo_arc(cr, x, kInnerRailBottom + 20 + 4 * std::sin(x), 3, 0, 2 * kPi);
    // Dividing x by the 26-pixel spacing gives the flower's number: 8 gives 0, 34 gives 1, 60
    // gives 2 and 86 gives 3, which wraps to the first colour.
    SetSourceColor(cr, petals[static_cast<int>(x / 26) % 3]);
    cairo_fill(cr);
  }
}

// --- lines and signs -------------------------------------------------------------

// Lines span the lanes: 40 x 690 reference pixels.
void PaintStartLine(cairo_t* cr) {
  cairo_rectangle(cr, 14, 0, 12, 690);
  FillWith(cr, LinearGradient(14, 0, 26, 0, {{0, {1, 1, 1, 0.75f}}, {0.5, {1, 1, 1, 1}}, {1, {1, 1, 1, 0.75f}}}));
  for (int i = 0; i <= kLanes; ++i) {
    // One gold stud sits on each lane border, seven in all. The outer two would be centred on 0
    // and 690 and lose half their disc, so they are moved in by their radius to 7 and 683.
    const double y = std::clamp(115.0 * i, 7.0, 683.0);
    cairo_arc(cr, 20, y, 7, 0, 2 * kPi);
    FillWith(cr, RadialGradient(18, y - 2, 1, 7, {{0, kGoldLight}, {1, kGoldDark}}));
  }
}

void PaintFinishLine(cairo_t* cr) {
  const double cell = 10;
  // 69 rows of four 10-pixel squares fill the 40 x 690 picture exactly; the parity of row + col
  // alternates the colours both ways.
  for (int row = 0; row * cell < 690; ++row)
    for (int col = 0; col < 4; ++col) {
      cairo_rectangle(cr, col * cell, row * cell, cell, cell);
      SetSourceColor(cr, (row + col) % 2 ? Color::FromBytes(20, 16, 28) : Color::White());
      cairo_fill(cr);
    }
}

// A sign on a post, standing on the outer rail: 150 x 150.
void PaintSign(cairo_t* cr, const std::string& text, Color top, Color bottom) {
  // The post begins at 70 and the board, painted later, ends at 72, so no gap opens between them.
  cairo_rectangle(cr, 70, 70, 10, 80);
  FillWith(cr, LinearGradient(70, 0, 80, 0, {{0, Color::FromBytes(190, 190, 200)}, {0.5, Color::White()}, {1, Color::FromBytes(160, 160, 175)}}));
  SoftShadow(cr, 10, 12, 130, 60, 14, 4, 0.5f);
  RoundedRectPath(cr, 8, 8, 134, 64, 14);
  FillWith(cr, LinearGradient(0, 8, 0, 72, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 13, 13, 124, 54, 10);
  FillWith(cr, LinearGradient(0, 13, 0, 67, {{0, top}, {1, bottom}}));
  // The end bulbs at 22 and 128 are both 14 from the plate's edges at 8 and 142, so the row is
  // centred.
  Bulbs(cr, 22, 128, 17, 13.25, 1.8);
  Bulbs(cr, 22, 128, 63, 13.25, 1.8);
  TextStyle s;
  s.size = 22;
  s.color = kGoldLight;
  s.outline = Color::FromBytes(60, 10, 40);
  s.outlineWidth = 2.5;
  DrawCenteredText(cr, text, 75, 41, s);
}

// --- panels and buttons ----------------------------------------------------------

// Painted on a 220 x 57.5 grid at twice the size.
void PaintPickButton(cairo_t* cr, int index, const std::string& name, float light) {
  // The picture is registered as 440 x 115, which is this grid doubled. Everything below, text
  // sizes included, is given in grid units.
  cairo_scale(cr, 2, 2);
  const double w = 220, h = 57.5;
  const Color silk = kSilks[index];
  GlossyPill(cr, 2, 2, w - 4, h - 6, Shade(Color::FromBytes(110, 50, 190), light), Shade(Color::FromBytes(40, 10, 90), light), 18);
  // Number disc in the silks' colour.
  cairo_arc(cr, 32, h / 2 - 1, 19, 0, 2 * kPi);
  FillWith(cr, LinearGradient(0, 10, 0, 50, {{0, kGoldLight}, {1, kGoldDark}}));
  cairo_arc(cr, 32, h / 2 - 1, 16, 0, 2 * kPi);
  FillWith(cr, RadialGradient(28, 24, 2, 18, {{0, Shade(silk, 1.3f)}, {1, Shade(silk, 0.7f)}}));
  TextStyle n;
  n.size = 19;
  n.color = Color::White();
  n.outline = Shade(silk, 0.35f);
  n.outlineWidth = 2;
  DrawCenteredText(cr, std::to_string(index + 1), 32, h / 2 - 1, n);
  TextStyle s;
  s.size = 15;
  s.color = Color::White();
  s.outline = Color::FromBytes(30, 6, 50);
  s.outlineWidth = 1.6;
  DrawCenteredText(cr, name, 128, h / 2 - 1, s);
}

// The order must match kSilks, since several names refer to a colour.
const char* const kHorseNames[art::kRaceHorses] = {"BLUE THUNDER", "CYAN BREEZE", "LUCKY CLOVER",
                                                   "PINK FLAMINGO", "RED ROCKET", "GOLDEN STAR"};

// --- the minimap -----------------------------------------------------------------

void PaintMinimapBox(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 0.5, 0.5, w - 1, h - 1, 8);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 2.5, 2.5, w - 5, h - 5, 6);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, Color::FromBytes(30, 10, 60, 235)}, {1, Color::FromBytes(12, 4, 30, 235)}}));
  // One faint groove per runner, and the finish at the right end.
  const double s = (h - 26) / 6;
  // With h = 60 a row is (60 - 26) / 6 = 5.67 high with 4 between rows, so the grooves run from y
  // = 6.8 to 55.2. Whatever places the markers has to use the same spacing to keep them on the
  // grooves.
  for (int i = 0; i < 6; ++i) {
    const double y = 4 + i * (s + 4) + s / 2;  // the rows the markers run in
    cairo_rectangle(cr, 4, y - 0.5, w - 8, 1);
    SetSourceColor(cr, {1, 1, 1, 0.10f});
    cairo_fill(cr);
  }
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 2; ++col) {
      // Unlike the grooves, the chequer does not follow h: twelve rows of 4.4 run from 4 to 56.8
      // and suit a box 60 high. Across, it takes up w - 14 to w - 6.
      cairo_rectangle(cr, w - 14 + col * 4, 4 + row * 4.4, 4, 4.4);
      SetSourceColor(cr, (row + col) % 2 ? Color::FromBytes(20, 16, 28, 200) : Color{1, 1, 1, 0.8f});
      cairo_fill(cr);
    }
}

void PaintMinimapItem(cairo_t* cr, double w, double h) {
  RoundedRectPath(cr, 0.5, 0.5, w - 1, h - 1, std::min(w, h) * 0.3);
  FillWith(cr, RadialGradient(w * 0.35, h * 0.35, 0.5, w * 0.7, {{0, {1, 1, 1, 1}}, {1, {0.85f, 0.85f, 0.85f, 1}}}));
}

// --- sounds ----------------------------------------------------------------------

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// A xorshift generator with values from -1 to 1. The state must never be zero, because shifts and
// xors would then leave it at zero for good. Each new Noise starts from the same state, so a clip
// sounds identical whenever it is made.
struct Noise {
  uint32_t state = 0x2545f491u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Starts out silent at full length, because the Add functions mix into the samples and stop at the
// clip's end instead of extending it. 1.7 s gives about 74970 samples.
AudioClipPtr MakeClip(const std::string& name, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->sampleRate = kRate;
  c->channels = 1;
  c->samples.assign(static_cast<size_t>(seconds * kRate), 0.0f);
  return c;
}

// Scales the clip so that its loudest sample is exactly `peak`. Run it last: the sounds are summed
// without a limit and may pass 1 until then. A silent clip is left alone, since the scale would
// divide by zero.
void Normalise(AudioClip& c, float peak) {
  float m = 0;
  for (float s : c.samples) m = std::max(m, std::fabs(s));
  if (m <= 0) return;
  for (float& s : c.samples) s *= peak / m;
}

// Rises in a straight line for `attack` seconds, then falls exponentially; `decay` is the time to
// drop to 37%, not to silence. With attack 0.002 and decay 0.025 the level is 0.37 at t = 0.027.
// Callers cut the tail off themselves.
double Env(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Adds a bell-like strike to what the clip already holds. Each partial is a frequency ratio and a
// level; the slightly uneven ratios such as 3.01 and 4.2 make it sound metallic. `start` must not
// be negative, as it becomes an unsigned index, while one past the end adds nothing.
void AddStrike(AudioClip& c, double start, double freq, double amp, double decay) {
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.5}, {3.01, 0.3}, {4.2, 0.2}, {5.4, 0.1}};
  const size_t from = static_cast<size_t>(start * kRate);
  for (size_t i = from; i < c.samples.size(); ++i) {
    const double t = static_cast<double>(i - from) / kRate;
    // After eight decay times the fundamental is down to about e^-8 = 0.0003, so the rest is
    // inaudible and skipped. A decay of 0.09 therefore rings for 0.72 s.
    if (t > decay * 8) break;
    double v = 0;
    // Dividing the decay by the ratio makes high partials die sooner, so the strike begins bright
    // and mellows: the partial at 2.0 fades twice as fast as the fundamental.
    for (auto& p : partials) v += p[1] * std::sin(kTau * freq * p[0] * t) * Env(t, 0.001, decay / p[0]);
    c.samples[i] += static_cast<float>(amp * v);
  }
}

void AddBugle(AudioClip& c, double start, double dur, double freq, double amp) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t to = std::min(c.samples.size(), static_cast<size_t>((start + dur) * kRate));
  for (size_t i = from; i < to; ++i) {
    const double t = static_cast<double>(i - from) / kRate;
    // The level rises for 25 ms and falls over the last 60 ms, so the note begins and ends at zero
    // without a click. A note of 0.12 s is at full level only from 0.025 to 0.06 s.
    const double env = std::min(1.0, t / 0.025) * std::min(1.0, (dur - t) / 0.06);
    const double vib = 1 + 0.005 * std::sin(kTau * 6 * t) * std::min(1.0, t / 0.2);
    double v = 0;
    // Eight harmonics with levels of 1/h give the brassy tone; the fundamental is held at 0.8 so
    // that it does not dominate.
    for (int h = 1; h <= 8; ++h) v += std::sin(kTau * freq * h * vib * t) * (h == 1 ? 0.8 : 1.0 / h);
    c.samples[i] += static_cast<float>(amp * env * v);
  }
}

// A hoof beat: a low thud and a little dirt.
void AddHoof(AudioClip& c, double start, double amp, Noise& n) {
  const size_t from = static_cast<size_t>(start * kRate);
  // A beat lasts at most an eighth of a second, 5512 samples. By then the thud's envelope is below
  // 0.01, so cutting it there is hardly audible.
  for (size_t i = from; i < c.samples.size() && i < from + kRate / 8; ++i) {
    const double t = static_cast<double>(i - from) / kRate;
    // The phase is 95t - 160t^2, so the pitch heard is its slope, 95 - 320t: it drops from 95 Hz
    // at the start to 55 Hz at 0.125 s.
    const double thud = std::sin(kTau * (95 - 160 * t) * t) * Env(t, 0.002, 0.025);
    // The generator belongs to the caller and moves on with every sample, so each hoof beat gets
    // different dirt.
    const double dirt = n.Next() * Env(t, 0.001, 0.012) * 0.35;
    c.samples[i] += static_cast<float>(amp * (thud + dirt));
  }
}

}  // namespace

// --- registration -----------------------------------------------------------------

void InstallRaceArt(ArtLibrary& art, ResourceRegistry& res) {
  const Vec2 frame = art::kHorseFrameSize;
  for (int h = 0; h < art::kRaceHorses; ++h) {
    const std::string base = kPrefix + "horse_" + std::to_string(h + 1);
    for (int f = 0; f < art::kGallopFrames; ++f) {
      // The phase stops one step short of 1, because p = 1 would repeat the first frame and make
      // the gallop hesitate.
      const double p = static_cast<double>(f) / art::kGallopFrames;
      // Horse and phase are captured by value, so the stored painter keeps its own frame after the
      // loop has moved on.
      art.AddPainted(base + "_" + std::to_string(f), frame, [h, p](cairo_t* cr) { PaintHorse(cr, h, p); }, res);
    }
    // Any negative phase selects the standing pose.
    art.AddPainted(base + "_stand", frame, [h](cairo_t* cr) { PaintHorse(cr, h, -1); }, res);
    const std::string name = kHorseNames[h];
    art.AddPainted(kPrefix + "pick_" + std::to_string(h + 1), {440, 115},
                   [h, name](cairo_t* cr) { PaintPickButton(cr, h, name, 1.0f); }, res);
  }
  // The pivot is on the left edge at half height, so a tile's position is where it begins and the
  // next belongs one tile width further on.
  art.AddPainted(kPrefix + "track_tile", art::kTrackTileSize, PaintTrackTile, res, {0.0f, 0.5f});
  art.AddPainted(kPrefix + "start_line", {40, 690}, PaintStartLine, res);
  art.AddPainted(kPrefix + "finish_line", {40, 690}, PaintFinishLine, res);
  art.AddPainted(kPrefix + "sign_start", {150, 150},
                 [](cairo_t* cr) { PaintSign(cr, "START", Color::FromBytes(40, 150, 80), Color::FromBytes(10, 70, 30)); }, res);
  art.AddPainted(kPrefix + "sign_finish", {150, 150},
                 [](cairo_t* cr) { PaintSign(cr, "FINISH", Color::FromBytes(214, 40, 90), Color::FromBytes(90, 0, 40)); }, res);
  art.AddPainted(kPrefix + "panel", {920, 560}, [](cairo_t* cr) { GoldPanel(cr, 920, 560, 34, 8); }, res);
  art.AddPainted(kPrefix + "results_panel", {920, 585}, [](cairo_t* cr) { GoldPanel(cr, 920, 585, 34, 8); }, res);
  art.AddPainted(kPrefix + "result_row", {760, 40}, [](cairo_t* cr) {
    RoundedRectPath(cr, 1, 1, 758, 38, 12);
    SetSourceColor(cr, Color::FromBytes(10, 2, 24, 150));
    cairo_fill_preserve(cr);
    SetSourceColor(cr, kGold.WithAlpha(0.45f));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }, res);
  art.AddPainted(kPrefix + "button_collect", {240, 74}, [](cairo_t* cr) {
    GlossyPill(cr, 3, 3, 234, 64, Color::FromBytes(70, 210, 96), Color::FromBytes(12, 120, 50), 26);
    TextStyle s;
    s.size = 30;
    s.color = Color::White();
    s.outline = Color::FromBytes(10, 70, 30);
    s.outlineWidth = 2.5;
    DrawCenteredText(cr, "COLLECT", 120, 35, s);
  }, res);
  art.AddPainted(kPrefix + "go_banner", {600, 150}, [](cairo_t* cr) {
    GlossyPill(cr, 6, 6, 588, 132, Color::FromBytes(236, 86, 104), Color::FromBytes(150, 18, 50), 50);
    Bulbs(cr, 60, 540, 18, 24, 3);
    Bulbs(cr, 60, 540, 124, 24, 3);
  }, res);
  art.AddPainted(kPrefix + "derby_logo", {600, 130}, [](cairo_t* cr) {
    SoftShadow(cr, 40, 30, 520, 76, 38, 6, 0.45f);
    RoundedRectPath(cr, 40, 30, 520, 76, 38);
    FillWith(cr, LinearGradient(0, 30, 0, 106, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
    RoundedRectPath(cr, 46, 36, 508, 64, 32);
    FillWith(cr, LinearGradient(0, 36, 0, 100, {{0, kVioletTop}, {1, kVioletBottom}}));
    Bulbs(cr, 80, 520, 40, 20, 2);
    Bulbs(cr, 80, 520, 96, 20, 2);
    TextStyle s;
    s.size = 38;
    s.color = kGoldLight;
    s.outline = Color::FromBytes(110, 40, 0);
    s.outlineWidth = 3;
    DrawCenteredText(cr, "ZENVARRA DERBY", 300, 68, s);
    // Horseshoes at both ends.
    for (double x : {22.0, 578.0}) {
      // Without this, cairo_arc would draw a line to the arc's start from any point left current
      // by the text.
      cairo_new_sub_path(cr);
      // With y downwards the arc runs clockwise from 144 degrees over the top to 36 degrees, which
      // leaves the horseshoe open at the bottom.
      cairo_arc(cr, x, 68, 16, kPi * 0.8, kPi * 2.2);
      cairo_set_line_width(cr, 7);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      SetSourceColor(cr, kGoldDark);
      // The path is kept for a second, thinner stroke; 7 under 4.5 leaves a dark border of 1.25 on
      // each side.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 4.5);
      SetSourceColor(cr, kGoldLight);
      cairo_stroke(cr);
    }
  }, res);
  // A soft clod of turf, tinted by each puff.
  art.AddPainted(kPrefix + "dust", {32, 32}, [](cairo_t* cr) {
    cairo_arc(cr, 16, 16, 15, 0, 2 * kPi);
    FillWith(cr, RadialGradient(14, 14, 0, 15, {{0, {1, 1, 1, 0.95f}}, {0.5, {1, 1, 1, 0.55f}}, {1, {1, 1, 1, 0}}}));
  }, res);
  art.AddPainted(kPrefix + "you_marker", {80, 56}, [](cairo_t* cr) {
    SoftShadow(cr, 6, 6, 68, 30, 12, 3, 0.5f);
    // The pointer is painted first so that the pill, which reaches down to 38, covers its flat top
    // at 36 and the two look like one shape.
    cairo_move_to(cr, 30, 36);
    cairo_line_to(cr, 50, 36);
    cairo_line_to(cr, 40, 52);
    cairo_close_path(cr);
    FillWith(cr, LinearGradient(0, 36, 0, 52, {{0, kGold}, {1, kGoldDark}}));
    RoundedRectPath(cr, 4, 4, 72, 34, 14);
    FillWith(cr, LinearGradient(0, 4, 0, 38, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
    TextStyle s;
    s.size = 19;
    s.color = Color::FromBytes(60, 16, 80);
    DrawCenteredText(cr, "YOU", 40, 21, s);
  }, res);
  art.AddPainted(kPrefix + "minimap_box", {476, 60}, [](cairo_t* cr) { PaintMinimapBox(cr, 476, 60); }, res);
  art.AddPainted(kPrefix + "minimap_item", {12, 12}, [](cairo_t* cr) { PaintMinimapItem(cr, 12, 12); }, res);
  // The sounds are computed right here during installation, not on first use. EnsureRaceArt takes
  // the presence of this first name as the sign that the whole set is installed, so renaming it
  // means changing the check there too.
  res.Register<AudioClip>("Sounds/race_start", art::RaceStartClip());
  res.Register<AudioClip>("Sounds/gallop_loop", art::GallopLoopClip());
  res.Register<AudioClip>("Sounds/race_fanfare", art::RaceFanfareClip());
}

void EnsureRaceArt(Engine& engine) {
  ResourceRegistry& res = engine.resources();
  // Makes repeated calls cheap and keeps the pictures from being added twice. Past this point the
  // density is set for the whole prefix before the pictures are added.
  if (res.Has("Sounds/race_start")) return;
  ArtLibrary& art = ArtModule::Of(engine);
  // The race camera shows 50 pixels a world unit, half the reference.
  art.SetDensity(kPrefix, 0.5f);
  InstallRaceArt(art, res);
}

namespace art {

// The double modulo brings any number into range, negative ones included: with six horses -1 gives
// -1, then 5, and 7 gives 1.
Color RaceSilkColor(int horse) { return kSilks[((horse % kRaceHorses) + kRaceHorses) % kRaceHorses]; }

SpritePtr RaceSprite(std::string_view name, Vec2 fallbackSize) {
  const std::string path = kPrefix + std::string(name);
  ResourceRegistry& registry = Resources::Registry();
  // A missing picture first triggers installation, if an engine is running, and is then looked up
  // again. This lets callers ask for a picture without having installed anything themselves.
  if (!registry.Has(path))
    if (Engine* engine = Engine::Current()) EnsureRaceArt(*engine);
  if (registry.Has(path))
    if (auto s = registry.Load<Sprite>(path)) return s;
  static std::map<std::string, SpritePtr> standIns;
  // An empty entry means this path has not failed before. Filling it both reuses the tile and
  // limits the error to one message, and it also means that the fallbackSize of the first failing
  // call decides the tile's size for later ones.
  auto& s = standIns[path];
  if (!s) {
    Log::Error(Str("The picture \"", path, "\" is not loaded; a flat tile stands in."));
    // Texture sizes are whole pixels, so a fraction is cut off and anything below 1 becomes 1.
    s = Sprite::FromTexture(Texture::Solid(path, std::max(1, static_cast<int>(fallbackSize.x)),
                                           std::max(1, static_cast<int>(fallbackSize.y)), Color::FromBytes(40, 120, 60)));
  }
  return s;
}

TexturePtr RaceTexture(std::string_view name) { return RaceSprite(name)->texture; }

AudioClipPtr RaceStartClip() {
  // The starting bell rings for a second, then the gates bang open.
  auto c = MakeClip("race_start", 1.7);
  // Sixteen strikes 62 ms apart, the last at 0.93 s, alternate between 1480 and 1494 Hz like a
  // clapper hitting both sides. Each rings longer than the gap, so they blend into one bell.
  for (int i = 0; i < 16; ++i) AddStrike(*c, i * 0.062, 1480 + (i % 2) * 14, 0.22, 0.09);
  Noise n;
  // The gates start at 1.05 s, while the last strike is still fading. Noise gives the crash, and
  // the unrelated tones of 220 and 517 Hz the ring of metal.
  const size_t from = static_cast<size_t>(1.05 * kRate);
  for (size_t i = from; i < c->samples.size(); ++i) {
    const double t = static_cast<double>(i - from) / kRate;
    const double clang = (0.6 * n.Next() + 0.5 * std::sin(kTau * 220 * t) + 0.3 * std::sin(kTau * 517 * t)) *
                         Env(t, 0.001, 0.08);
    c->samples[i] += static_cast<float>(0.9 * clang);
  }
  Normalise(*c, 0.8f);
  return c;
}

AudioClipPtr GallopLoopClip() {
  // Two seconds: six horses' hooves at slightly different strides over a
  // murmuring crowd; every beat ends inside the clip, so the loop is seamless.
  const double seconds = 2.0;
  auto c = MakeClip("gallop_loop", seconds);
  Noise n;
  const double strides[] = {0.40, 0.50, 0.40, 0.5, 0.40, 0.5};  // beats fit a whole number of times
  for (int h = 0; h < 6; ++h) {
    const double stride = strides[h];
    // Each horse starts 37 ms after the one before, so those with equal strides do not land on the
    // same moment.
    const double shift = 0.037 * h;
    // A stride is added only if it fits entirely, which gives five of 0.4 s or four of 0.5 s. The
    // tiny allowance keeps rounding in the repeated sum from dropping the last one.
    for (double s = 0; s + stride <= seconds + 1e-9; s += stride) {
      const double beats[] = {0.0, 0.07, 0.16, 0.23};
      for (int b = 0; b < 4; ++b) {
        double t = s + shift + beats[b] * stride / 0.45;
        if (t >= seconds - 0.12) t -= seconds;
        if (t < 0) continue;
        AddHoof(*c, t, 0.22 * (b == 0 ? 1.0 : 0.8), n);
      }
    }
  }
  // Crowd: band-limited noise, swelling gently, at the same level at both ends.
  double low = 0, band = 0;
  for (size_t i = 0; i < c->samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A state-variable filter follows, and this is its tuning for a centre of 700 Hz, about 0.1 at
    // this sample rate. `low` and `band` carry over from sample to sample, so the order of the
    // three updates matters; `band` is the output, and 0.8 is the damping that sets how wide the
    // band is.
    const double f = 2 * std::sin(kTau * 700 / (2.0 * kRate));
    const double in = n.Next();
    low += f * band;
    const double high = in - low - 0.8 * band;
    band += f * high;
    // The swell is one full sine over the clip, so its factor is 1 at both ends, 1.3 at 0.5 s and
    // 0.7 at 1.5 s.
    c->samples[i] += static_cast<float>(0.05 * band * (1 + 0.3 * std::sin(kTau * t / seconds)));
  }
  // The last few milliseconds fade into the loop's start.
  const size_t fade = 400;
  // Here i counts back from the end: the last sample is multiplied by 0, and the level is nearly
  // full again 400 samples earlier, about 9 ms.
  for (size_t i = 0; i < fade; ++i) c->samples[c->samples.size() - 1 - i] *= static_cast<float>(i) / fade;
  Normalise(*c, 0.55f);
  return c;
}

AudioClipPtr RaceFanfareClip() {
  // A bright bugle call: a rising triplet figure, then a held chord.
  auto c = MakeClip("race_fanfare", 2.3);
  const double g4 = 392.0, c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.5;
  struct Note {
    double at, dur, freq;
  } notes[] = {{0.00, 0.12, g4}, {0.13, 0.12, g4}, {0.26, 0.12, g4}, {0.39, 0.30, c5},
               {0.72, 0.12, e5}, {0.85, 0.12, e5}, {0.98, 0.12, e5}, {1.11, 0.25, g5},
               {1.38, 0.90, c6}};
  for (const Note& k : notes) AddBugle(*c, k.at, k.dur, k.freq, 0.25);
  // Two quieter notes join the last one of the table with the same start and length, turning it
  // into a chord. All three end at 2.28 s, just inside the 2.3 s clip, so their release is not cut
  // off.
  AddBugle(*c, 1.38, 0.9, g5, 0.15);
  AddBugle(*c, 1.38, 0.9, e5, 0.12);
  // Eight faint strikes, 0.1 s apart, sparkle over the chord. The pitch climbs in steps of 5% from
  // 2093 Hz and starts again after every fourth.
  for (int i = 0; i < 8; ++i) AddStrike(*c, 1.4 + i * 0.1, 2093 * (1 + 0.05 * (i % 4)), 0.06, 0.12);
  Normalise(*c, 0.8f);
  return c;
}

}  // namespace art
}  // namespace zen
