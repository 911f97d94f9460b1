// Sections:
//   [suits]     heart, spade, diamond and club paths
//   [courts]    the twelve court pictures (upper halves)
//   [atlas]     layout and painting of the one atlas texture
//   [table]     felt table, frame, buttons
//   [sounds]    deal, win, coins, lose
#include "game/art/card_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "engine/art/paint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/art/sounds.h"
#include "game/minigames/cards/card_def.h"

namespace zen::art {

namespace {

// Paints the pictures of the card game and synthesises its sounds. InstallCardArt registers the
// painters; after that CardAtlasTexture and CardSprite fetch the results from the resource
// registry. AtlasCells is the single source of the atlas layout: PaintAtlas draws by it and
// CardAtlasShapes derives texture coordinates from it, so the two can't drift apart. Suits and
// courts are plain indices throughout, and painters, palettes and names have to share their order.
// The sounds need no installation, as each is built on its first use.
const Color kGoldLight = Color::FromBytes(255, 236, 150);
const Color kGold = Color::FromBytes(244, 190, 48);
const Color kGoldDark = Color::FromBytes(150, 92, 6);
const Color kInk = Color::FromBytes(28, 24, 36);
const Color kCardRed = Color::FromBytes(206, 18, 38);
const Color kCardRedDark = Color::FromBytes(140, 0, 22);

// --- [suits] ------------------------------------------------------------------

// Suit outlines in a box from -1 to 1 (y down), centred on the current point.
void HeartPath(cairo_t* cr) {
  // Starts at the bottom tip and goes round by the left lobe; the right half repeats the same
  // numbers mirrored and in reverse order, so a change belongs on both sides.
  cairo_move_to(cr, 0, 0.92);
  cairo_curve_to(cr, -0.6, 0.45, -1.0, 0.1, -1.0, -0.38);
  cairo_curve_to(cr, -1.0, -0.72, -0.74, -0.95, -0.48, -0.95);
  cairo_curve_to(cr, -0.24, -0.95, -0.06, -0.8, 0, -0.6);
  cairo_curve_to(cr, 0.06, -0.8, 0.24, -0.95, 0.48, -0.95);
  cairo_curve_to(cr, 0.74, -0.95, 1.0, -0.72, 1.0, -0.38);
  cairo_curve_to(cr, 1.0, 0.1, 0.6, 0.45, 0, 0.92);
  cairo_close_path(cr);
}

void SpadePath(cairo_t* cr) {
  // Body and stem form one outline: each lobe turns in at (0.07, 0.46) and runs on down into the
  // foot. The left half mirrors the right.
  cairo_move_to(cr, 0, -0.96);
  cairo_curve_to(cr, 0.55, -0.5, 1.0, -0.2, 1.0, 0.2);
  cairo_curve_to(cr, 1.0, 0.52, 0.76, 0.7, 0.5, 0.7);
  cairo_curve_to(cr, 0.3, 0.7, 0.14, 0.6, 0.07, 0.46);
  cairo_curve_to(cr, 0.1, 0.72, 0.22, 0.88, 0.42, 0.96);
  cairo_line_to(cr, -0.42, 0.96);
  cairo_curve_to(cr, -0.22, 0.88, -0.1, 0.72, -0.07, 0.46);
  cairo_curve_to(cr, -0.14, 0.6, -0.3, 0.7, -0.5, 0.7);
  cairo_curve_to(cr, -0.76, 0.7, -1.0, 0.52, -1.0, 0.2);
  cairo_curve_to(cr, -1.0, -0.2, -0.55, -0.5, 0, -0.96);
  cairo_close_path(cr);
}

void DiamondPath(cairo_t* cr) {
  // Just 0.78 wide to either side, with control points inside the straight edges, so the sides
  // bend inward a little.
  cairo_move_to(cr, 0, -1);
  cairo_curve_to(cr, 0.22, -0.62, 0.46, -0.3, 0.78, 0);
  cairo_curve_to(cr, 0.46, 0.3, 0.22, 0.62, 0, 1);
  cairo_curve_to(cr, -0.22, 0.62, -0.46, 0.3, -0.78, 0);
  cairo_curve_to(cr, -0.46, -0.3, -0.22, -0.62, 0, -1);
  cairo_close_path(cr);
}

void ClubPath(cairo_t* cr) {
  const double r = 0.38;
  // Without a new sub-path cairo_arc would draw a line from the previous circle's end to the start
  // of this one.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -0.52, r, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -0.52, 0.1, r, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.52, 0.1, r, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  // A middle disc closes the gap between the three lobes.
  cairo_arc(cr, 0, -0.05, 0.3, 0, 2 * kPi);
  // The stem runs the way the lobes do, so that the winding fill joins them.
  cairo_move_to(cr, 0.08, 0.05);
  cairo_curve_to(cr, 0.06, 0.55, 0.18, 0.82, 0.42, 0.96);
  cairo_line_to(cr, -0.42, 0.96);
  cairo_curve_to(cr, -0.18, 0.82, -0.06, 0.55, -0.08, 0.05);
  cairo_close_path(cr);
}

// Fixes the suit numbers for this code: 0 heart, 1 spade, 2 diamond, anything else club. RedSuit,
// CourtPalette and the names in kCardSuits and kCardSuitPrefixes rely on the same order.
void SuitPath(cairo_t* cr, int suit) {
  switch (suit) {
    case 0: HeartPath(cr); break;
    case 1: SpadePath(cr); break;
    case 2: DiamondPath(cr); break;
    default: ClubPath(cr); break;
  }
}

bool RedSuit(int suit) { return suit == 0 || suit == 2; }

// A suit sign of half-size `r` at (cx, cy), in its own colours with a soft
// highlight; `plain` paints it in one flat colour instead.
void PaintSuit(cairo_t* cr, int suit, double cx, double cy, double r, const Color* plain = nullptr) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling by r turns the box from -1 to 1 into the wanted size. The gradients below are given in
  // those units too, so they grow with the sign.
  cairo_scale(cr, r, r);
  // The club's overlapping circles and stem merge under the winding rule; with even-odd the
  // overlaps would become holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SuitPath(cr, suit);
  if (plain) {
    SetSourceColor(cr, *plain);
    cairo_fill(cr);
  } else {
    const Color top = RedSuit(suit) ? Color::FromBytes(236, 44, 60) : Color::FromBytes(70, 70, 84);
    const Color bottom = RedSuit(suit) ? kCardRedDark : Color::FromBytes(6, 6, 10);
    FillWith(cr, LinearGradient(-0.6, -1, 0.6, 1, {{0, top}, {1, bottom}}), true);
    // The fill above kept its path, which now becomes the clip: the round highlight lightens the
    // sign and nothing beside it. The restore at the end removes the clip.
    cairo_clip(cr);
    cairo_arc(cr, -0.35, -0.45, 0.55, 0, 2 * kPi);
    FillWith(cr, RadialGradient(-0.35, -0.45, 0, 0.55, {{0, {1, 1, 1, 0.32f}}, {1, {1, 1, 1, 0}}}));
  }
  cairo_restore(cr);
}

// --- [courts] -----------------------------------------------------------------

struct CourtColors {
  // `second` colours the front panel and the jack's hat, `trim` the borders, studs and sleeve
  // diamonds.
  Color robe, trim, second, hair;
};

// The suit picks the clothes and the court the hair: brown for the jack, golden for the queen,
// pale for the king. `court` indexes an array of three unchecked and has to be 0 to 2; an unknown
// suit gets the clubs' colours.
CourtColors CourtPalette(int suit, int court) {
  const Color red = Color::FromBytes(196, 26, 44), blue = Color::FromBytes(30, 66, 150);
  const Color gold = Color::FromBytes(236, 176, 30), black = Color::FromBytes(30, 28, 38);
  const Color hairs[3] = {Color::FromBytes(150, 84, 30), Color::FromBytes(226, 168, 60), Color::FromBytes(236, 232, 222)};
  switch (suit) {
    case 0: return {red, gold, blue, hairs[court]};
    case 1: return {blue, gold, black, hairs[court]};
    case 2: return {gold, red, red, hairs[court]};
    default: return {black, gold, red, hairs[court]};
  }
}

// Strokes the current path and uses it up, so the next shape starts clean. The round joins stay
// set afterwards.
void Stroke(cairo_t* cr, Color c, double width) {
  SetSourceColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Fills first and strokes second, so the inner half of the line lies over the fill and keeps its
// full width.
void FillStroke(cairo_t* cr, Color fill, Color line = kInk, double width = 1.6) {
  SetSourceColor(cr, fill);
  cairo_fill_preserve(cr);
  Stroke(cr, line, width);
}

// The upper half of a court card on a 240 x 178 grid: the figure from the
// crown to the waist, cut at the card's middle line, where the card's
// mirrored lower half meets it. `court`: 0 jack, 1 queen, 2 king.
void PaintCourt(cairo_t* cr, int suit, int court) {
  // Works from back to front: the held object, robe, hair, collar, neck, face, headgear, and last
  // the suit and frame. Later parts hide the raw edges of earlier ones, so the order of the blocks
  // matters.
  const double w = 240, h = 178, cx = 120;
  const CourtColors pal = CourtPalette(suit, court);
  cairo_rectangle(cr, 0, 0, w, h);
  SetSourceColor(cr, Color::FromBytes(255, 253, 246));
  cairo_fill(cr);

  // What the figure holds, behind it: the king's sword, the queen's rose,
  // the jack's halberd.
  if (court == 2) {
    // The blade is h high but starts at 16, so it runs past the bottom; the clip in PaintAtlas
    // cuts it at the cell's edge. The halberd's shaft does the same.
    cairo_rectangle(cr, 50, 16, 10, h);
    FillWith(cr, LinearGradient(50, 0, 60, 0, {{0, Color::FromBytes(240, 244, 250)}, {1, Color::FromBytes(140, 150, 170)}}), true);
    Stroke(cr, kInk, 1.4);
    cairo_move_to(cr, 50, 16);
    cairo_line_to(cr, 55, 6);
    cairo_line_to(cr, 60, 16);
    cairo_close_path(cr);
    FillStroke(cr, Color::FromBytes(220, 226, 236), kInk, 1.4);
    cairo_rectangle(cr, 36, 122, 38, 8);
    FillStroke(cr, kGold);
  } else if (court == 1) {
    cairo_move_to(cr, 188, h);
    cairo_curve_to(cr, 186, 140, 192, 110, 184, 84);
    Stroke(cr, Color::FromBytes(40, 120, 50), 4);
    cairo_move_to(cr, 186, 118);
    cairo_curve_to(cr, 200, 110, 208, 116, 212, 106);
    cairo_curve_to(cr, 200, 102, 192, 108, 186, 118);
    FillStroke(cr, Color::FromBytes(60, 150, 60), kInk, 1.2);
    for (int i = 0; i < 5; ++i) {
      // Five petals, 72 degrees apart from the top on. Their centres are about 10.6 apart at a
      // radius of 8, so they overlap with no gaps, and the gold centre goes on last.
      const double a = 2 * kPi * i / 5 - kPi / 2;
      cairo_arc(cr, 184 + 9 * std::cos(a), 76 + 9 * std::sin(a), 8, 0, 2 * kPi);
      FillStroke(cr, RedSuit(suit) ? Color::FromBytes(214, 30, 50) : Color::FromBytes(226, 60, 70), kInk, 1.2);
    }
    cairo_arc(cr, 184, 76, 6, 0, 2 * kPi);
    FillStroke(cr, kGold, kInk, 1.2);
  } else {
    cairo_rectangle(cr, 183, 26, 6, h);
    FillStroke(cr, Color::FromBytes(150, 96, 40), kInk, 1.3);
    cairo_move_to(cr, 186, 4);
    cairo_line_to(cr, 192, 28);
    cairo_line_to(cr, 180, 28);
    cairo_close_path(cr);
    FillStroke(cr, Color::FromBytes(220, 226, 236), kInk, 1.3);
    cairo_move_to(cr, 189, 34);
    cairo_curve_to(cr, 214, 30, 222, 44, 216, 64);
    cairo_curve_to(cr, 206, 56, 196, 56, 189, 58);
    cairo_close_path(cr);
    FillStroke(cr, Color::FromBytes(210, 216, 228), kInk, 1.3);
  }

  // Shoulders and robe down to the middle line.
  cairo_move_to(cr, 22, h + 2);
  // The robe ends at h + 2 so that the lower edge of its outline, 1.8 wide, falls outside the
  // cell. Ending at h would leave a dark line across the waist.
  cairo_curve_to(cr, 24, 140, 44, 116, 82, 108);
  cairo_line_to(cr, 158, 108);
  cairo_curve_to(cr, 196, 116, 216, 140, 218, h + 2);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, 100, 0, h, {{0, Shade(pal.robe, 1.15f)}, {1, Shade(pal.robe, 0.8f)}}), true);
  Stroke(cr, kInk, 1.8);
  // A front panel in the second colour with a gold trim and a row of studs.
  cairo_move_to(cr, 104, 112);
  cairo_line_to(cr, 136, 112);
  cairo_line_to(cr, 142, h + 2);
  cairo_line_to(cr, 98, h + 2);
  cairo_close_path(cr);
  FillStroke(cr, pal.second, kInk, 1.4);
  for (double x : {101.0, 139.0}) {
    // The sign test mirrors the slant: x = 101 gives a line from 104 down to 98, x = 139 one from
    // 136 to 142. Those are the sloping edges of the front panel, so the trim covers its outline.
    cairo_move_to(cr, x - (x < 120 ? -3 : 3), 112);
    cairo_line_to(cr, x + (x < 120 ? -3 : 3), h + 2);
    Stroke(cr, pal.trim, 4);
  }
  for (int i = 0; i < 4; ++i) {
    // Studs at y = 126, 140, 154 and 168, the last one still whole above the middle line.
    cairo_arc(cr, cx, 126 + 14 * i, 3.2, 0, 2 * kPi);
    FillStroke(cr, pal.trim, kInk, 0.8);
  }
  // Patterned sleeves: gold diamonds on the robe.
  for (int i = 0; i < 3; ++i) {
    for (double side : {-1.0, 1.0}) {
      // Each pair sits 18 further out and 10 lower than the one before, at 52, 70 and 88 from the
      // centre, following the slope of the shoulders.
      const double x = cx + side * (52 + 18 * i), y = 140 + 10 * i;
      cairo_move_to(cr, x, y - 7);
      cairo_line_to(cr, x + 5, y);
      cairo_line_to(cr, x, y + 7);
      cairo_line_to(cr, x - 5, y);
      cairo_close_path(cr);
      FillStroke(cr, pal.trim, kInk, 0.8);
    }
  }

  // Hair behind the face (the queen's falls to the shoulders).
  if (court == 1) {
    // There is no branch for the king: his hair colour shows in the beard, moustache and brows
    // instead.
    cairo_move_to(cr, 92, 46);
    cairo_curve_to(cr, 80, 80, 84, 104, 74, 122);
    cairo_line_to(cr, 166, 122);
    cairo_curve_to(cr, 156, 104, 160, 80, 148, 46);
    cairo_close_path(cr);
    FillStroke(cr, pal.hair, kInk, 1.4);
  } else if (court == 0) {
    cairo_move_to(cr, 96, 50);
    cairo_curve_to(cr, 90, 70, 92, 88, 96, 96);
    cairo_line_to(cr, 144, 96);
    cairo_curve_to(cr, 148, 88, 150, 70, 144, 50);
    cairo_close_path(cr);
    FillStroke(cr, pal.hair, kInk, 1.4);
  }
  // Collar: ermine for the king and the queen, a gold ruff for the jack.
  cairo_save(cr);
  cairo_translate(cr, cx, 108);
  cairo_scale(cr, 46, 12);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The restore drops the 46 by 12 scale but keeps the path. Stroking while still scaled would
  // stretch the line with the ellipse; this way it is 1.4 wide all round. Face, eyes and hat brim
  // use the same order.
  cairo_restore(cr);
  FillStroke(cr, court == 0 ? kGold : Color::FromBytes(252, 250, 244), kInk, 1.4);
  if (court != 0) {
    for (int i = -3; i <= 3; ++i) {
      // Seven spots 12 apart, alternately 3 up and 3 down. In C++ -3 % 2 is -1, so the test
      // compares with 0 and works for negative i as well.
      cairo_arc(cr, cx + 12 * i, 108 + (i % 2 == 0 ? -3 : 3), 1.6, 0, 2 * kPi);
      SetSourceColor(cr, kInk);
      cairo_fill(cr);
    }
  }
  // Neck and face.
  cairo_rectangle(cr, 111, 88, 18, 16);
  FillStroke(cr, Color::FromBytes(246, 206, 172), kInk, 1.2);
  cairo_save(cr);
  cairo_translate(cr, cx, 70);
  cairo_scale(cr, 21, 25);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  FillWith(cr, RadialGradient(114, 64, 2, 30, {{0, Color::FromBytes(255, 228, 204)}, {1, Color::FromBytes(240, 196, 160)}}),
           true);
  Stroke(cr, kInk, 1.5);
  // Eyes, brows, nose, mouth, cheeks.
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, cx + side * 8, 66);
    cairo_scale(cr, 3.6, 2.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetSourceColor(cr, kInk);
    cairo_fill(cr);
    cairo_move_to(cr, cx + side * 3, 59);
    cairo_curve_to(cr, cx + side * 7, 56, cx + side * 11, 56, cx + side * 14, 59);
    // The king's brows match his pale beard; jack and queen share one brown, whatever their hair.
    Stroke(cr, Shade(court == 2 ? pal.hair : Color::FromBytes(110, 60, 30), 0.8f), 1.6);
    cairo_arc(cr, cx + side * 12, 78, 4.5, 0, 2 * kPi);
    SetSourceColor(cr, {0.95f, 0.45f, 0.45f, 0.35f});
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx, 66);
  cairo_line_to(cr, cx - 3, 77);
  cairo_line_to(cr, cx + 1, 78);
  Stroke(cr, Shade(Color::FromBytes(200, 140, 110), 0.9f), 1.2);
  // The king gets no mouth: the beard begins near y = 84 and would cover the line at 86, so the
  // moustache takes its place.
  if (court == 2) {
    // The king's beard and moustache.
    cairo_move_to(cr, 100, 74);
    cairo_curve_to(cr, 100, 96, 110, 110, cx, 116);
    cairo_curve_to(cr, 130, 110, 140, 96, 140, 74);
    cairo_curve_to(cr, 134, 86, 126, 84, cx, 84);
    cairo_curve_to(cr, 114, 84, 106, 86, 100, 74);
    cairo_close_path(cr);
    FillStroke(cr, pal.hair, kInk, 1.3);
    cairo_move_to(cr, 106, 84);
    cairo_curve_to(cr, 112, 78, 128, 78, 134, 84);
    Stroke(cr, Shade(pal.hair, 0.75f), 2.2);
  } else {
    cairo_move_to(cr, cx - 6, 86);
    cairo_curve_to(cr, cx - 2, 89, cx + 2, 89, cx + 6, 86);
    Stroke(cr, Color::FromBytes(190, 40, 60), 2.4);
  }

  // Headgear.
  if (court == 2) {
    // Headgear follows the face because its lower edge, y = 48 for both crowns, has to cover the
    // top of the face oval at 70 - 25 = 45.
    cairo_move_to(cr, 96, 48);
    cairo_line_to(cr, 94, 16);
    cairo_line_to(cr, 106, 32);
    cairo_line_to(cr, 113, 10);
    cairo_line_to(cr, cx, 28);
    cairo_line_to(cr, 127, 10);
    cairo_line_to(cr, 134, 32);
    cairo_line_to(cr, 146, 16);
    cairo_line_to(cr, 144, 48);
    cairo_close_path(cr);
    FillWith(cr, LinearGradient(0, 10, 0, 48, {{0, kGoldLight}, {0.6, kGold}, {1, kGoldDark}}), true);
    Stroke(cr, kInk, 1.5);
    for (int i = 0; i < 3; ++i) {
      // Three jewels on the band at x = 106, 120 and 134, the middle one blue.
      cairo_arc(cr, 106 + 14 * i, 41, 3.4, 0, 2 * kPi);
      FillStroke(cr, i == 1 ? Color::FromBytes(40, 90, 200) : Color::FromBytes(210, 20, 40), kInk, 0.8);
    }
  } else if (court == 1) {
    cairo_move_to(cr, 98, 48);
    cairo_curve_to(cr, 98, 30, 106, 22, 110, 34);
    cairo_curve_to(cr, 112, 20, 128, 20, 130, 34);
    cairo_curve_to(cr, 134, 22, 142, 30, 142, 48);
    cairo_close_path(cr);
    FillWith(cr, LinearGradient(0, 20, 0, 48, {{0, kGoldLight}, {1, kGoldDark}}), true);
    Stroke(cr, kInk, 1.4);
    cairo_arc(cr, cx, 22, 4, 0, 2 * kPi);
    FillStroke(cr, Color::FromBytes(210, 20, 40), kInk, 0.8);
  } else {
    cairo_save(cr);
    cairo_translate(cr, cx, 46);
    cairo_scale(cr, 34, 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    FillStroke(cr, Shade(pal.second, 0.9f), kInk, 1.4);
    cairo_move_to(cr, 96, 44);
    cairo_curve_to(cr, 96, 22, 144, 22, 144, 44);
    cairo_close_path(cr);
    FillStroke(cr, pal.second, kInk, 1.4);
    // A feather sweeping back over the brim.
    cairo_move_to(cr, 136, 32);
    cairo_curve_to(cr, 158, 10, 176, 14, 180, 6);
    cairo_curve_to(cr, 178, 24, 160, 30, 140, 38);
    cairo_close_path(cr);
    FillStroke(cr, RedSuit(suit) ? Color::FromBytes(250, 250, 250) : Color::FromBytes(214, 40, 60), kInk, 1.2);
  }

  // The suit in the picture's corner, and the frame, open at the middle
  // line where the mirrored half continues it.
  PaintSuit(cr, suit, 22, 26, 12);
  // Neither frame line is closed: closing would add an edge along the bottom, where the two halves
  // have to run into each other.
  cairo_move_to(cr, 5, h);
  cairo_line_to(cr, 5, 5);
  cairo_line_to(cr, w - 5, 5);
  cairo_line_to(cr, w - 5, h);
  Stroke(cr, kInk, 2.2);
  cairo_move_to(cr, 9, h);
  cairo_line_to(cr, 9, 9);
  cairo_line_to(cr, w - 9, 9);
  cairo_line_to(cr, w - 9, h);
  Stroke(cr, kGold, 1.4);
  // This line, 1.6 wide around h - 1, lies inside the cell in full. With its mirror image it makes
  // the double rule across the middle of the card.
  cairo_move_to(cr, 5, h - 1);
  cairo_line_to(cr, w - 5, h - 1);
  Stroke(cr, kInk, 1.6);
}

// The back's upper half: a violet field with a gold lattice in a gold
// frame, and half of the emblem at the middle line.
void PaintBack(cairo_t* cr) {
  const double w = 240, h = 178;
  cairo_rectangle(cr, 0, 0, w, h);
  FillWith(cr, LinearGradient(0, 0, 0, h, {{0, Color::FromBytes(92, 24, 150)}, {1, Color::FromBytes(58, 10, 104)}}));
  cairo_save(cr);
  // Keeps the lattice 12 inside the edges but lets it reach the bottom, so it continues into the
  // mirrored half.
  cairo_rectangle(cr, 12, 12, w - 24, h - 12);
  cairo_clip(cr);
  // Each line falls h over a run of h, which is 45 degrees. Starting at -h is needed because that
  // first line meets x = 0 just at the bottom; a later start would leave the lower left corner
  // bare.
  for (double d = -h; d < w + h; d += 20) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + h, h);
    cairo_move_to(cr, d + h, 0);
    cairo_line_to(cr, d, h);
  }
  // All the lines go into one stroke. Stroked one by one, the 30% gold would add up where they
  // cross.
  Stroke(cr, {1, 0.84f, 0.35f, 0.30f}, 1.2);
  // A small gold diamond where the lattice lines cross.
  for (double y = 0; y <= h; y += 10) {
    const int row = static_cast<int>(y / 10);
    for (double x = (row % 2 ? 10 : 0) + std::fmod(h, 20.0); x < w; x += 20) {
      cairo_move_to(cr, x, y - 2.6);
      cairo_line_to(cr, x + 2.6, y);
      cairo_line_to(cr, x, y + 2.6);
      cairo_line_to(cr, x - 2.6, y);
      cairo_close_path(cr);
    }
  }
  SetSourceColor(cr, {1, 0.88f, 0.5f, 0.6f});
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_move_to(cr, 8, h);
  cairo_line_to(cr, 8, 8);
  cairo_line_to(cr, w - 8, 8);
  cairo_line_to(cr, w - 8, h);
  Stroke(cr, kGold, 3);
  cairo_move_to(cr, 14, h);
  cairo_line_to(cr, 14, 14);
  cairo_line_to(cr, w - 14, 14);
  cairo_line_to(cr, w - 14, h);
  Stroke(cr, {1, 0.85f, 0.4f, 0.7f}, 1);
  // The emblem: a gold ring round a four-pointed star, centred on the
  // middle line so that the two halves make it whole.
  const double cx = w / 2, cy = h;
  // From kPi to 2 * kPi the arc passes over the top, as y grows downward, and closing it adds the
  // diameter along the middle line.
  cairo_arc(cr, cx, cy, 52, kPi, 2 * kPi);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, cy - 52, 0, cy, {{0, kGoldLight}, {1, kGold}}));
  cairo_arc(cr, cx, cy, 44, kPi, 2 * kPi);
  cairo_close_path(cr);
  FillWith(cr, RadialGradient(cx, cy, 4, 44, {{0, Color::FromBytes(214, 40, 110)}, {1, Color::FromBytes(90, 6, 60)}}));
  cairo_move_to(cr, cx - 34, cy);
  cairo_curve_to(cr, cx - 10, cy - 6, cx - 6, cy - 10, cx, cy - 38);
  cairo_curve_to(cr, cx + 6, cy - 10, cx + 10, cy - 6, cx + 34, cy);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, cy - 38, 0, cy, {{0, Color::FromBytes(255, 250, 220)}, {1, kGold}}));
  // A strip in the field's own dark violet, painted last so that it also crosses frame and emblem;
  // mirrored, it becomes a seam 3 pixels wide.
  cairo_rectangle(cr, 0, h - 1.5, w, 1.5);
  SetSourceColor(cr, Color::FromBytes(58, 10, 104));
  cairo_fill(cr);
}

// --- [atlas] ------------------------------------------------------------------

constexpr double kAtlasW = 1024, kAtlasH = 816;
// PaintCourt and PaintBack draw on a fixed grid of the same 240 x 178, so these numbers can't
// change alone.
constexpr double kCourtW = 240, kCourtH = 178;
// Serves both as the cells' ids and as the text PaintIndex draws in them.
const char* const kTexts[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// The order is that of PaintCourt's `court`: 0, 1, 2.
const char* const kCourtNames[3] = {"Jack", "Queen", "King"};

// A rectangle of the atlas in pixels from the top left. The id tells PaintAtlas what to draw and
// becomes the shape's Id for the game.
struct Cell {
  std::string id;
  double x, y, w, h;
};

// Lays out the 1024 x 816 atlas: three rows of four court halves, a row with the back, the paper
// and the suits from y = 548, and the rank indices from y = 732. Gaps of at least 2 pixels keep
// neighbours apart. The last index ends at x = 1014 and y = 808, so little room is left at the
// right and bottom.
std::vector<Cell> AtlasCells() {
  std::vector<Cell> cells;
  for (int suit = 0; suit < 4; ++suit) {
    for (int court = 0; court < 3; ++court) {
      // Numbers the twelve courts in a row and wraps them at four. Suit 2 with court 1 is number
      // 7, column 3 of row 1, so x = 2 + 3 * 244 = 734 and y = 2 + 182 = 184.
      const int i = suit * 3 + court;
      cells.push_back({std::string(kCardSuitPrefixes[suit]) + kCourtNames[court], 2 + (i % 4) * (kCourtW + 4),
                       2 + (i / 4) * (kCourtH + 4), kCourtW, kCourtH});
    }
  }
  cells.push_back({kCardBack, 2, 548, kCourtW, kCourtH});
  cells.push_back({kCardPaper, 250, 548, 32, 32});
  // The widths 128 here and 76 in the next line are also how PaintAtlas recognises suits and
  // indices; no other kind of cell may use them. The ".0" makes the sum a double, since an int
  // variable would not be allowed in the braces.
  for (int suit = 0; suit < 4; ++suit) cells.push_back({std::string(kCardSuits[suit]), 290 + suit * 132.0, 548, 128, 128});
  for (int t = 0; t < 13; ++t) cells.push_back({kTexts[t], 2 + t * 78.0, 732, 76, 76});
  return cells;
}

// A rank index in white, to be tinted by the card: a serif face, "10"
// narrowed to fit its square.
void PaintIndex(cairo_t* cr, const std::string& text, double w, double h) {
  TextStyle s;
  s.family = "DejaVu Serif";
  s.size = h * 0.92;
  s.color = Color::White();
  cairo_save(cr);
  // The origin moves to the cell's middle first, so that the narrowing for "10" squeezes the text
  // about its centre instead of shifting it.
  cairo_translate(cr, w / 2, h / 2);
  if (text.size() > 1) cairo_scale(cr, 0.62, 1);
  DrawCenteredText(cr, text, 0, 0, s);
  cairo_restore(cr);
}

void PaintAtlas(cairo_t* cr) {
  // Each cell gets its own origin and clip, so painters can work from (0, 0) and overshoot without
  // touching a neighbour. Paper and back are picked by id first, because the back has the courts'
  // width and would otherwise land in their branch.
  for (const Cell& c : AtlasCells()) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    cairo_clip(cr);
    if (c.id == kCardPaper) {
      cairo_rectangle(cr, 0, 0, c.w, c.h);
      SetSourceColor(cr, Color::White());
      cairo_fill(cr);
    } else if (c.id == kCardBack) {
      PaintBack(cr);
    } else if (c.w == 128) {
      // Turns the id back into the suit number PaintSuit needs. With a half-size of 58 around 64,
      // the sign keeps a margin of about 6.
      for (int suit = 0; suit < 4; ++suit)
        if (c.id == kCardSuits[suit]) PaintSuit(cr, suit, 64, 64, 58);
    } else if (c.w == 76) {
      PaintIndex(cr, c.id, c.w, c.h);
    } else {
      // Rebuilds the names the way AtlasCells does; an id that matches none of them would leave
      // the cell unpainted.
      for (int suit = 0; suit < 4; ++suit)
        for (int court = 0; court < 3; ++court)
          if (c.id == std::string(kCardSuitPrefixes[suit]) + kCourtNames[court]) PaintCourt(cr, suit, court);
    }
    cairo_restore(cr);
  }
}

// --- [table] ------------------------------------------------------------------

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, float alpha) {
  // Six nested shapes, the largest first, each with a sixth of the alpha. As they blend, an alpha
  // of 0.6 ends at 1 - 0.9^6, about 0.47, under the centre.
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    const double g = spread * i / steps;
    RoundedRectPath(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    SetSourceColor(cr, {0, 0, 0, alpha / steps});
    cairo_fill(cr);
  }
}

void PaintTable(cairo_t* cr) {
  const double w = 480, h = 800;
  cairo_rectangle(cr, 0, 0, w, h);
  FillWith(cr, LinearGradient(0, 0, 0, h,
                              {{0, Color::FromBytes(52, 16, 96)}, {0.55, Color::FromBytes(28, 6, 60)},
                               {1, Color::FromBytes(10, 2, 26)}}));
  // Rays from a point behind the felt: 18 of them, 20 degrees apart and 10 wide. They are 1000
  // long, but the gradient is clear at 480, so their ends never show.
  const double ox = w / 2, oy = 330, len = 1000;
  for (int i = 0; i < 18; ++i) {
    const double a = 2 * kPi * i / 18, half = kPi / 36;
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, ox + len * std::cos(a - half), oy + len * std::sin(a - half));
    cairo_line_to(cr, ox + len * std::cos(a + half), oy + len * std::sin(a + half));
    cairo_close_path(cr);
  }
  FillWith(cr, RadialGradient(ox, oy, 10, 480, {{0, {1, 0.85f, 1, 0.10f}}, {1, {1, 0.85f, 1, 0}}}));
  // The felt in a padded gold rim.
  const double fx = 12, fy = 188, fw = 456, fh = 320, r = 44;
  SoftShadow(cr, fx + 2, fy + 6, fw - 4, fh - 4, r, 8, 0.6f);
  RoundedRectPath(cr, fx, fy, fw, fh, r);
  FillWith(cr, LinearGradient(0, fy, 0, fy + fh, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  // Each step inward takes the same amount off the corner radius, 44 to 38 to 30, which keeps the
  // bands equally wide round the corners.
  RoundedRectPath(cr, fx + 6, fy + 6, fw - 12, fh - 12, r - 6);
  FillWith(cr, LinearGradient(0, fy, 0, fy + fh, {{0, Color::FromBytes(120, 20, 40)}, {1, Color::FromBytes(60, 6, 20)}}));
  RoundedRectPath(cr, fx + 14, fy + 14, fw - 28, fh - 28, r - 14);
  FillWith(cr, RadialGradient(w / 2, fy + fh * 0.42, 20, 300,
                              {{0, Color::FromBytes(40, 150, 86)}, {0.7, Color::FromBytes(18, 104, 58)},
                               {1, Color::FromBytes(8, 66, 36)}}),
           true);
  Stroke(cr, {1, 0.86f, 0.45f, 0.55f}, 1.5);
  // A printed line round the playing area and the rules in faint gold.
  RoundedRectPath(cr, fx + 28, fy + 28, fw - 56, fh - 56, r - 24);
  // Dashes of 6 with gaps of 5. The array lives just to the end of this statement, which is enough
  // because Cairo copies the values.
  cairo_set_dash(cr, std::array<double, 2>{6, 5}.data(), 2, 0);
  Stroke(cr, {1, 0.9f, 0.6f, 0.22f}, 1.4);
  // Back to solid lines: the dash pattern is kept in the context and would otherwise break up any
  // later stroke, such as the title's outline.
  cairo_set_dash(cr, nullptr, 0, 0);
  TextStyle t;
  t.size = 12;
  t.color = {1, 0.9f, 0.6f, 0.45f};
  DrawCenteredText(cr, "COLOUR PAYS 2 TO 1  \u2022  SUIT 4 TO 1", 302, fy + fh - 44, t);
  // The title and the stake plate.
  TextStyle title;
  title.size = 34;
  title.color = kGoldLight;
  title.outline = Color::FromBytes(80, 20, 0);
  title.outlineWidth = 2.2;
  DrawCenteredText(cr, "DOUBLE OR NOTHING", w / 2, 108, title);
  // The plate stays empty: this picture is painted once, so it can't carry an amount that changes.
  SoftShadow(cr, 122, 136, 236, 44, 16, 4, 0.5f);
  RoundedRectPath(cr, 120, 134, 240, 46, 16);
  FillWith(cr, LinearGradient(0, 134, 0, 180, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 124, 138, 232, 38, 13);
  FillWith(cr, LinearGradient(0, 138, 0, 176, {{0, Color::FromBytes(8, 2, 20)}, {1, Color::FromBytes(46, 16, 80)}}));
}

// A card's edge and its soft shadow on what lies under it: a 270 x 370
// picture for a 250 x 350 card with corners of radius 20.
void PaintFrame(cairo_t* cr) {
  const double x = 10, y = 10, w = 250, h = 350, r = 20;
  cairo_save(cr);
  // Two outlines under the even-odd rule leave the region between them: all of the picture except
  // the card itself. Clipped to it, the shadow never darkens the card's face.
  cairo_rectangle(cr, 0, 0, 270, 370);
  RoundedRectPath(cr, x, y, w, h, r);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  for (int i = 6; i >= 1; --i) {
    // Six layers of 7% add up to about 35% at most. The largest spans 1.4 to 258.6 by 11.2 to 368
    // against the card's 10 to 260 by 10 to 360, so the shadow shows on the left and below.
    RoundedRectPath(cr, x - 5 - i * 0.6, y + 3 - i * 0.3, w + i * 1.2, h + 2 + i * 0.8, r + i);
    SetSourceColor(cr, {0, 0, 0, 0.07f});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Inset by half of the line's width, so its outer side lies exactly on the card's outline. It
  // comes after the restore because the clip would have removed it.
  RoundedRectPath(cr, x + 0.8, y + 0.8, w - 1.6, h - 1.6, r - 0.8);
  Stroke(cr, {0.42f, 0.42f, 0.48f, 0.9f}, 1.6);
}

// Glossy table buttons with their captions and key hints painted in.
void PaintPill(cairo_t* cr, double w, double h, Color top, Color bottom) {
  // Half of the rim's height, at most 24; a button 78 high gets 24. Captions are left to the
  // callers, so each can place its own text and signs.
  const double r = std::min(h / 2 - 4, 24.0);
  SoftShadow(cr, 4, 7, w - 8, h - 10, r, 3, 0.5f);
  RoundedRectPath(cr, 3, 3, w - 6, h - 8, r);
  FillWith(cr, LinearGradient(0, 3, 0, h - 5, {{0, kGoldLight}, {1, kGoldDark}}));
  RoundedRectPath(cr, 6, 6, w - 12, h - 14, r - 3);
  FillWith(cr, LinearGradient(0, 6, 0, h - 8, {{0, Shade(top, 1.1f)}, {0.55, top}, {1, bottom}}));
  RoundedRectPath(cr, 12, 8, w - 24, (h - 14) * 0.42, (r - 3) * 0.7);
  FillWith(cr, LinearGradient(0, 8, 0, 8 + (h - 14) * 0.42, {{0, {1, 1, 1, 0.5f}}, {1, {1, 1, 1, 0.05f}}}));
}

// Centres an 18 x 18 key plate on (x, y). The letter is just part of the picture, so a different
// key needs the picture changed too.
void KeyHint(cairo_t* cr, const std::string& key, double x, double y) {
  RoundedRectPath(cr, x - 9, y - 9, 18, 18, 5);
  SetSourceColor(cr, {0, 0, 0, 0.35f});
  cairo_fill(cr);
  TextStyle s;
  s.size = 11;
  s.color = {1, 1, 1, 0.85f};
  DrawCenteredText(cr, key, x, y, s);
}

void Caption(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color color = Color::White()) {
  TextStyle s;
  s.size = size;
  s.color = color;
  // Half-transparent black darkens whatever colour the button has, so one outline suits all of
  // them.
  s.outline = {0, 0, 0, 0.45f};
  s.outlineWidth = 1.6;
  DrawCenteredText(cr, text, cx, cy, s);
}

void PaintColourButton(cairo_t* cr, bool red) {
  const double w = 210, h = 78;
  if (red) PaintPill(cr, w, h, Color::FromBytes(230, 40, 60), Color::FromBytes(120, 0, 24));
  else PaintPill(cr, w, h, Color::FromBytes(70, 66, 86), Color::FromBytes(10, 8, 18));
  const Color white = Color::White();
  // Red takes suits 0 and 2, black 1 and 3, in line with RedSuit. They are flat white, because
  // their own colours would hardly show on a button of the same colour.
  PaintSuit(cr, red ? 0 : 1, 34, h / 2 - 2, 12, &white);
  PaintSuit(cr, red ? 2 : 3, w - 34, h / 2 - 2, 12, &white);
  Caption(cr, red ? "RED" : "BLACK", w / 2, h / 2 - 10, 24);
  Caption(cr, "x2", w / 2, h / 2 + 14, 16, kGoldLight);
  KeyHint(cr, red ? "R" : "B", w - 20, 18);
}

void PaintSuitButton(cairo_t* cr, int suit) {
  const double w = 100, h = 80;
  SoftShadow(cr, 4, 6, w - 8, h - 10, 14, 3, 0.5f);
  RoundedRectPath(cr, 3, 3, w - 6, h - 8, 14);
  FillWith(cr, LinearGradient(0, 3, 0, h - 5, {{0, kGoldLight}, {1, kGoldDark}}));
  RoundedRectPath(cr, 6, 6, w - 12, h - 14, 11);
  FillWith(cr, LinearGradient(0, 6, 0, h - 8, {{0, Color::White()}, {1, Color::FromBytes(220, 216, 232)}}));
  PaintSuit(cr, suit, w / 2, h / 2 - 8, 19);
  TextStyle s;
  s.size = 14;
  s.color = Color::FromBytes(90, 50, 0);
  DrawCenteredText(cr, "x4", w / 2, h - 20, s);
  // Keys count from 1 where suits count from 0: hearts show "1" and clubs "4".
  KeyHint(cr, std::to_string(suit + 1), w - 18, 17);
}

void PaintWideButton(cairo_t* cr, const std::string& text, const std::string& key, Color top, Color bottom) {
  const double w = 210, h = 78;
  PaintPill(cr, w, h, top, bottom);
  Caption(cr, text, w / 2, h / 2 - 2, 26);
  KeyHint(cr, key, w - 20, 18);
}

void PaintJokerButton(cairo_t* cr) {
  const double w = 210, h = 78;
  PaintPill(cr, w, h, Color::FromBytes(150, 70, 220), Color::FromBytes(60, 10, 110));
  // A jester's star on the left, the count badge's seat on the right.
  for (int i = 0; i < 8; ++i) {
    // Eight corners, 45 degrees apart from the top on, alternate between radius 16 and 7, which
    // makes a star of four points. The first corner moves the pen, the others draw lines to it.
    const double a = kPi * i / 4 - kPi / 2, rr = i % 2 ? 7 : 16;
    if (i == 0) cairo_move_to(cr, 36 + rr * std::cos(a), h / 2 - 2 + rr * std::sin(a));
    else cairo_line_to(cr, 36 + rr * std::cos(a), h / 2 - 2 + rr * std::sin(a));
  }
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, h / 2 - 18, 0, h / 2 + 14, {{0, Color::FromBytes(255, 250, 220)}, {1, kGold}}));
  Caption(cr, "JOKER", 104, h / 2 - 2, 24);
  cairo_arc(cr, 172, h / 2 - 2, 17, 0, 2 * kPi);
  FillWith(cr, LinearGradient(0, h / 2 - 19, 0, h / 2 + 15, {{0, kGoldLight}, {1, kGoldDark}}));
  cairo_arc(cr, 172, h / 2 - 2, 14, 0, 2 * kPi);
  SetSourceColor(cr, Color::FromBytes(30, 6, 50));
  cairo_fill(cr);
  // Placed 4 higher than on the other buttons: at y = 18 the plate would reach down to 27 and
  // cover more of the badge's ring, which spans x = 155 to 189 and begins at y = 20.
  KeyHint(cr, "J", w - 20, 14);
}

void PaintNotice(cairo_t* cr) {
  // Frame and field alone, with the middle left free; no text is painted in.
  const double w = 360, h = 120;
  SoftShadow(cr, 6, 8, w - 12, h - 14, 22, 6, 0.6f);
  RoundedRectPath(cr, 4, 4, w - 8, h - 10, 22);
  FillWith(cr, LinearGradient(0, 4, 0, h - 6, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 10, 10, w - 20, h - 22, 17);
  FillWith(cr, LinearGradient(0, 10, 0, h - 12, {{0, Color::FromBytes(84, 30, 140)}, {1, Color::FromBytes(24, 6, 52)}}));
}

// --- [sounds] -----------------------------------------------------------------

// Repeatable noise of its own (sounds never draw from the game's generator).
float Noise(float t) {
  // Numbers the moment in steps of 1/44100 s and scrambles that number, so one t always gives the
  // same value and a clip comes out alike each time. The multiplications wrap on purpose, which is
  // defined for unsigned integers. t must not be negative, as that conversion would be undefined.
  uint32_t k = static_cast<uint32_t>(t * 44100.0f) * 2654435761u;
  k ^= k >> 15;
  k *= 2246822519u;
  k ^= k >> 13;
  // The low 16 bits map 0 to -1 and 65535 to 1.
  return static_cast<float>(k & 0xffff) / 32767.5f - 1.0f;
}

}  // namespace

// Each size given here has to equal the w and h fixed in its painter, for example 210 x 78 for the
// wide buttons. The small lambdas bind the arguments that the library's one-parameter painters
// have no room for.
void InstallCardArt(ArtLibrary& art, ResourceRegistry& registry) {
  art.AddPainted(kCardAtlasPath, {static_cast<float>(kAtlasW), static_cast<float>(kAtlasH)}, PaintAtlas, registry);
  art.AddPainted("art/cards/table", {480, 800}, PaintTable, registry);
  art.AddPainted("art/cards/frame", {270, 370}, PaintFrame, registry);
  art.AddPainted("art/cards/button_red", {210, 78}, [](cairo_t* cr) { PaintColourButton(cr, true); }, registry);
  art.AddPainted("art/cards/button_black", {210, 78}, [](cairo_t* cr) { PaintColourButton(cr, false); }, registry);
  for (int suit = 0; suit < 4; ++suit) {
    // The suit is captured by value, because the loop variable is gone by the time the painter
    // outlives its round.
    art.AddPainted("art/cards/button_" + std::string(kCardSuits[suit]), {100, 80},
                   [suit](cairo_t* cr) { PaintSuitButton(cr, suit); }, registry);
  }
  art.AddPainted("art/cards/button_collect", {210, 78}, [](cairo_t* cr) {
    PaintWideButton(cr, "COLLECT", "C", Color::FromBytes(60, 200, 90), Color::FromBytes(6, 96, 40));
  }, registry);
  art.AddPainted("art/cards/button_joker", {210, 78}, PaintJokerButton, registry);
  art.AddPainted("art/cards/notice", {360, 120}, PaintNotice, registry);
}

// Null when the atlas was never installed or fails to load. Nothing is logged in either case,
// unlike in CardSprite, so callers have to check.
TexturePtr CardAtlasTexture() {
  ResourceRegistry& registry = Resources::Registry();
  if (!registry.Has(kCardAtlasPath)) return nullptr;
  SpritePtr s = registry.Load<Sprite>(kCardAtlasPath);
  return s ? s->texture : nullptr;
}

// One shape for each cell, in the order of AtlasCells. The texture goes into each of them
// unchecked, so a null one ends up there as null.
std::vector<CardShape> CardAtlasShapes(const TexturePtr& texture) {
  std::vector<CardShape> shapes;
  for (const Cell& c : AtlasCells()) {
    // Half a pixel in from each edge, so that filtering never reaches the
    // neighbouring cell.
    const double in = 0.75;
    CardShape s;
    s.Id = c.id;
    s.Image = texture;
    // Pixels count from the top but v counts from the bottom, so the cell's lower edge gives Min.
    // The paper at y = 548, 32 high, gets v from 1 - 579.25 / 816 = 0.290 to 1 - 548.75 / 816 =
    // 0.328.
    s.Min = {static_cast<float>((c.x + in) / kAtlasW), static_cast<float>(1 - (c.y + c.h - in) / kAtlasH)};
    s.Max = {static_cast<float>((c.x + c.w - in) / kAtlasW), static_cast<float>(1 - (c.y + in) / kAtlasH)};
    shapes.push_back(std::move(s));
  }
  return shapes;
}

// Falls back to a plain tile when the picture is missing or fails to load. Nothing is remembered
// here, so each such call logs once more and asks for another tile.
SpritePtr CardSprite(const std::string& name, Vec2 worldSize) {
  const std::string path = "art/cards/" + name;
  ResourceRegistry& registry = Resources::Registry();
  if (registry.Has(path)) {
    if (auto s = registry.Load<Sprite>(path)) return s;
  }
  Log::Error(Str("The picture \"", path, "\" is not loaded; a flat tile stands in."));
  // 100 pixels per unit, matching the 100 passed to FromTexture, gives the tile the requested
  // world size: 2.5 x 3.5 becomes 250 x 350. At least one pixel is kept for a tiny or zero size.
  const int w = std::max(1, static_cast<int>(std::lround(worldSize.x * 100)));
  const int h = std::max(1, static_cast<int>(std::lround(worldSize.y * 100)));
  return Sprite::FromTexture(Texture::Solid(path, w, h, Color::FromBytes(90, 60, 140)), 100);
}

AudioClipPtr CardDealClip() {
  // The static builds the clip on the first call and returns the same one from then on. The other
  // card sounds work alike.
  static AudioClipPtr clip = SynthWave("CardDeal", 0.16f, [](float t) {
    // Full after 2.5 ms, then a fast decay that has reached exp(-5.1), under 1%, when the clip
    // ends.
    const float env = std::min(1.0f, t * 400) * std::exp(-t * 32);
    const float swish = Noise(t) * env * 0.5f;
    // A short tone over the first 12 ms, faded in a straight line to zero so that it ends without
    // a click of its own.
    const float snap = t < 0.012f ? SineAt(2200, t) * (1 - t / 0.012f) * 0.25f : 0.0f;
    return swish + snap;
  });
  return clip;
}

AudioClipPtr CardWinClip() {
  static AudioClipPtr clip = SynthWave("CardWin", 0.7f, [](float t) {
    const float notes[4] = {783.99f, 987.77f, 1174.66f, 1567.98f};
    float v = 0;
    for (int i = 0; i < 4; ++i) {
      // The notes start at 0, 0.07, 0.14 and 0.21 s and ring on over each other.
      const float start = 0.07f * static_cast<float>(i);
      if (t < start) continue;
      const float u = t - start;
      // Each note rises within 3.3 ms and then decays. When the last one enters, the older ones
      // are down to about 66%, 43% and 28%, so with the factor of 0.2 the sum stays near 0.62 at
      // most.
      v += std::exp(-u * 6) * (SineAt(notes[i], u) + 0.3f * SineAt(notes[i] * 2, u)) * std::min(1.0f, u * 300);
    }
    return 0.2f * v;
  });
  return clip;
}

AudioClipPtr CardCoinsClip() {
  static AudioClipPtr clip = SynthWave("CardCoins", 0.6f, [](float t) {
    float v = 0;
    for (int i = 0; i < 6; ++i) {
      const float start = 0.05f + 0.075f * static_cast<float>(i);
      if (t < start) continue;
      // The remainder shuffles the pitches without a random generator: 0, 2, 4, 1, 3, 0 gives
      // 2600, 3360, 4120, 2980, 3740 and 2600 Hz, so the coins don't climb like a scale.
      const float u = t - start, f = 2600.0f + 380.0f * static_cast<float>((i * 7) % 5);
      v += std::exp(-u * 28) * (SineAt(f, u) + 0.5f * SineAt(f * 1.47f, u));
    }
    return 0.16f * v;
  });
  return clip;
}

AudioClipPtr CardLoseClip() {
  static AudioClipPtr clip = SynthWave("CardLose", 0.9f, [](float t) {
    const float f = t < 0.35f ? 392.0f : 311.13f;
    // Time starts again at 0 for the second, lower note, so one envelope formula serves both. The
    // second decays more slowly and sinks in pitch through `bend`, while the first holds its
    // pitch.
    const float u = t < 0.35f ? t : t - 0.35f;
    const float env = std::min(1.0f, u * 60) * std::exp(-u * (t < 0.35f ? 5.0f : 3.5f));
    const float bend = t < 0.35f ? 1.0f : 1.0f - 0.06f * u;
    return 0.28f * env * (SineAt(f * bend, t) + 0.4f * SineAt(f * 2 * bend, t) + 0.2f * SineAt(f * 3 * bend, t));
  });
  return clip;
}

}  // namespace zen::art
