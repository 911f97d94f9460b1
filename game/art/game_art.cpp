/*
 * Fills the engine's art library and resource registry with the game's pictures: the SVG folder is
 * loaded first, then come the pictures painted here with Cairo, then the installers of the other
 * screens and the sounds. The Paint functions draw in pixels with y going down and hold no state;
 * InstallArt gives each result its name, size and pivot. The painters for one theme take their
 * colours from the same kThemes row, which keeps segments, dots, ring and arrow in step.
 */
#include "game/art/game_art.h"

#include <cmath>
#include <string>

#include "engine/art/art_module.h"
#include "engine/art/paint.h"
#include "game/art/ad_art.h"
#include "game/art/leaderboard_art.h"
#include "game/art/memory_art.h"
#include "game/art/card_art.h"
#include "game/art/profile_art.h"
#include "game/art/race_art.h"
#include "game/art/screen_art.h"
#include "game/art/slot_art.h"
#include "game/art/sounds.h"

namespace zen {

namespace {

struct WheelTheme {
  Color a, b;      // alternating segment colours
  Color rim;       // ring and dots
  // Outlines of the ring and arrow, and the round spot on the arrow; segments and dots don't use
  // it.
  Color accent;
};

// A row's index plus one is the number at the end of its sprite names, so moving a row changes
// which skin a name shows. If kWheelThemes grows without a new row here, the code still compiles
// and the extra themes get Color's defaults.
const WheelTheme kThemes[kWheelThemes] = {
    {Color::FromBytes(220, 30, 60), Color::FromBytes(250, 190, 40), Color::FromBytes(250, 215, 90), Color::FromBytes(120, 10, 30)},
    {Color::FromBytes(40, 110, 230), Color::FromBytes(240, 240, 255), Color::FromBytes(170, 210, 255), Color::FromBytes(10, 40, 120)},
    {Color::FromBytes(30, 170, 80), Color::FromBytes(250, 220, 60), Color::FromBytes(240, 230, 130), Color::FromBytes(10, 80, 30)},
    {Color::FromBytes(140, 50, 210), Color::FromBytes(255, 120, 200), Color::FromBytes(230, 180, 255), Color::FromBytes(60, 10, 100)},
    {Color::FromBytes(20, 20, 30), Color::FromBytes(200, 160, 60), Color::FromBytes(230, 200, 120), Color::FromBytes(90, 70, 20)},
};

// One segment of the 16, pointing up from the wheel's centre at the bottom
// middle of the picture: the wheel turns each copy about its pivot.
void PaintSegment(cairo_t* cr, Color base, Color rim, bool lit) {
  const double w = 80, h = 200, cx = w / 2, cy = h;
  // Half of one segment's angle: 180 / 16 = 11.25 degrees to each side of straight up. At the
  // outer radius the segment is 2 * 196 * sin(11.25) = 76.5 pixels wide, which just fits the 80
  // pixel picture.
  const double half = kPi / kWheelSegments;
  const double a0 = -kPi / 2 - half, a1 = -kPi / 2 + half;
  RingSegmentPath(cr, cx, cy, 18, 196, a0, a1);
  Color top = lit ? Shade(base, 1.5f) : Shade(base, 1.15f);
  Color bottom = lit ? Shade(base, 1.1f) : Shade(base, 0.7f);
  // The stops run outward from the hub: bottom is the colour at radius 18, and top sits at 18 +
  // 0.75 * 178 = 151.5. The last argument keeps the path for the stroke below.
  FillWith(cr, RadialGradient(cx, cy, 18, 196, {{0, bottom}, {0.75, top}, {1, Shade(base, 0.8f)}}), true);
  SetSourceColor(cr, Shade(rim, 0.8f));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  if (lit) {
    // The stroke used up the path, so it is built again to keep the glow inside the segment.
    RingSegmentPath(cr, cx, cy, 18, 196, a0, a1);
    FillWith(cr, RadialGradient(cx, cy * 0.45, 0, 120, {{0, {1, 1, 0.85f, 0.6f}}, {1, {1, 1, 0.85f, 0}}}));
  }
}

void PaintDot(cairo_t* cr, Color c, bool lit) {
  // The halo goes first so the dot covers its middle; it has faded to nothing at radius 12, the
  // edge of the 24 pixel picture.
  if (lit) {
    cairo_arc(cr, 12, 12, 12, 0, 2 * kPi);
    FillWith(cr, RadialGradient(12, 12, 2, 12, {{0, {1, 1, 0.8f, 0.9f}}, {1, {1, 0.8f, 0.3f, 0}}}));
  }
  cairo_arc(cr, 12, 12, 6.5, 0, 2 * kPi);
  Color hi = lit ? Color{1, 1, 0.9f, 1} : Shade(c, 1.2f);
  FillWith(cr, RadialGradient(10, 10, 0.5, 7, {{0, hi}, {1, lit ? Color{1, 0.75f, 0.2f, 1} : Shade(c, 0.6f)}}), true);
  SetSourceColor(cr, {0, 0, 0, 0.4f});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void PaintBorder(cairo_t* cr, const WheelTheme& t) {
  const double c = 220;
  cairo_arc(cr, c, c, 214, 0, 2 * kPi);
  // Going round the other way makes the inner circle a hole under Cairo's default winding rule;
  // two arcs in the same direction would fill the whole disc. 196 is also the outer radius in
  // PaintSegment, so ring and segments meet when shown at one scale.
  cairo_arc_negative(cr, c, c, 196, 2 * kPi, 0);
  FillWith(cr, LinearGradient(0, 0, 440, 440, {{0, Shade(t.rim, 1.3f)}, {0.5, Shade(t.rim, 0.75f)}, {1, Shade(t.rim, 1.1f)}}));
  cairo_arc(cr, c, c, 214, 0, 2 * kPi);
  SetSourceColor(cr, Shade(t.accent, 0.7f));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, 196, 0, 2 * kPi);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void PaintArrow(cairo_t* cr, const WheelTheme& t) {
  // The arrow points down, so InstallArt puts its pivot at the top edge, while segments have
  // theirs at the bottom.
  cairo_move_to(cr, 10, 8);
  cairo_line_to(cr, 70, 8);
  cairo_line_to(cr, 40, 82);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(0, 0, 80, 0, {{0, Shade(t.rim, 1.2f)}, {0.5, Shade(t.rim, 0.8f)}, {1, Shade(t.rim, 1.1f)}}), true);
  SetSourceColor(cr, Shade(t.accent, 0.6f));
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, 40, 26, 8, 0, 2 * kPi);
  SetSourceColor(cr, Shade(t.accent, 1.0f));
  cairo_fill(cr);
}

// A sample card face (the real atlas is built from the card definitions).
void PaintCard(cairo_t* cr) {
  RoundedRectPath(cr, 2, 2, 96, 136, 10);
  FillWith(cr, LinearGradient(0, 0, 0, 140, {{0, {1, 1, 1, 1}}, {1, {0.92f, 0.92f, 0.96f, 1}}}), true);
  SetSourceColor(cr, {0.25f, 0.25f, 0.3f, 1});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  TextStyle s;
  s.color = Color::FromBytes(200, 20, 40);
  s.size = 22;
  DrawCenteredText(cr, "A", 16, 20, s);
  s.size = 54;
  DrawCenteredText(cr, "\u2665", 50, 72, s);
}

}  // namespace

std::filesystem::path GameDataDir() {
  // With no folder found, the relative path is taken from the working directory.
  std::filesystem::path found = FindDataDir("zenvarra");
  return found.empty() ? std::filesystem::path("data") : found;
}

void InstallArt(Engine& engine, const std::filesystem::path& dataDir) {
  ArtLibrary& art = ArtModule::Of(engine);
  ResourceRegistry& res = engine.resources();
  // The slot machine's camera shows its pictures at half the library's
  // 100 pixels a unit; set before loading, so they are rasterised once.
  art.SetDensity("art/slots/", zen::art::kSlotArtDensity);
  art.LoadFolder(dataDir / "art", "art/", res);

  for (int i = 0; i < kWheelThemes; ++i) {
    const WheelTheme& t = kThemes[i];
    std::string n = std::to_string(i + 1);
    // Each painter holds its own copy of the theme. Pivots count up from the bottom, so (0.5, 0)
    // is the hub end of a segment.
    art.AddPainted("Skins/Chunk/Chunk" + n, {80, 200}, [t](cairo_t* cr) { PaintSegment(cr, t.a, t.rim, false); }, res,
                   {0.5f, 0.0f});
    art.AddPainted("Skins/Dot/Dot" + n, {24, 24}, [t](cairo_t* cr) { PaintDot(cr, t.rim, false); }, res);
    art.AddPainted("Skins/Border/Border" + n, {440, 440}, [t](cairo_t* cr) { PaintBorder(cr, t); }, res);
    art.AddPainted("Skins/BgArrow/BgArrow" + n, {80, 90}, [t](cairo_t* cr) { PaintArrow(cr, t); }, res, {0.5f, 1.0f});
    // The second colour of each theme, for alternating segments.
    art.AddPainted("art/wheel/chunk_alt" + n, {80, 200}, [t](cairo_t* cr) { PaintSegment(cr, t.b, t.rim, false); },
                   res, {0.5f, 0.0f});
  }
  art.AddPainted("art/wheel/chunk_lit", {80, 200},
                 [](cairo_t* cr) { PaintSegment(cr, Color::FromBytes(255, 230, 120), {1, 1, 1, 1}, true); }, res,
                 {0.5f, 0.0f});
  art.AddPainted("art/wheel/dot_lit", {24, 24}, [](cairo_t* cr) { PaintDot(cr, {1, 1, 1, 1}, true); }, res);
  art.AddPainted("art/cards/sample", {100, 140}, PaintCard, res);
  art.AddPainted("art/ui/label_jackpot", {220, 44}, [](cairo_t* cr) {
    RoundedRectPath(cr, 1, 1, 218, 42, 14);
    FillWith(cr, LinearGradient(0, 0, 0, 44, {{0, Color::FromBytes(255, 90, 140)}, {1, Color::FromBytes(130, 10, 60)}}), true);
    SetSourceColor(cr, Color::FromBytes(255, 215, 90));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle s;
    s.size = 22;
    s.color = Color::FromBytes(255, 240, 180);
    s.outline = Color::FromBytes(90, 0, 30);
    s.outlineWidth = 1.5;
    DrawCenteredText(cr, "JACKPOT", 110, 22, s);
  }, res);
  // A soft white dot for particles and light glows.
  art.AddPainted("art/fx/particle", {32, 32}, [](cairo_t* cr) {
    cairo_arc(cr, 16, 16, 16, 0, 2 * kPi);
    FillWith(cr, RadialGradient(16, 16, 0, 16, {{0, {1, 1, 1, 1}}, {0.4, {1, 1, 1, 0.6f}}, {1, {1, 1, 1, 0}}}));
  }, res);
  InstallScreenArt(art, res);
  InstallAdArt(art, res);
  InstallLeaderboardArt(art, res);
  InstallProfileArt(art, res);
  InstallMemoryArt(art, res);
  art::InstallCardArt(art, res);
  RegisterSounds(res);
}

}  // namespace zen
