/*
 * Paints the four pictures of the top bar with Cairo and computes its two coin sounds sample by
 * sample. InstallProfileArt hands the table of painters to the art library under one path prefix;
 * the sprite getters later look the same paths up in the registry, so installation has to come
 * first, and a missing picture yields null with one logged error. The experience bar bypasses that
 * table: its small gradient texture is painted on demand and wrapped in a sprite of the requested
 * size.
 */
#include "game/art/profile_art.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/art/game_art.h"
#include "engine//art/paint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zen {

namespace {

const Color kGoldLight = Color::FromBytes(255, 236, 150);
const Color kGold = Color::FromBytes(244, 190, 48);
const Color kGoldDark = Color::FromBytes(164, 104, 8);

const std::string kPrefix = "art/profile/";

// Each turn strokes and fills the shape at a third of alpha, with strokes 9, 6 and 3 wide, so the
// darkness thins out over 4.5 pixels beyond the shape. The path is rebuilt every turn because
// cairo_fill clears it, and it is built after the translate, which is what drops the shadow by dy.
void Shadow(cairo_t* cr, const std::function<void()>& path, double dy, float alpha) {
  cairo_save(cr);
  cairo_translate(cr, 0, dy);
  for (int i = 3; i >= 1; --i) {
    path();
    cairo_set_line_width(cr, i * 3.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSourceColor(cr, {0, 0, 0, alpha / 3});
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer radius, odd
    // ones on the inner.
    double a = kPi * i / 5 - kPi / 2;
    double r = i % 2 == 0 ? outer : inner;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void CoinPlate(cairo_t* cr) {
  // The shadow's lowest edge is 8 + 76 + 4 + 4.5 = 92.5, inside the 96-pixel picture. The inner
  // plate is inset by 5 and its radius drops from 40 to 35, so the gold rim stays even round the
  // ends.
  Shadow(cr, [&] { RoundedRectPath(cr, 10, 8, 336, 76, 38); }, 4, 0.5f);
  RoundedRectPath(cr, 8, 6, 340, 80, 40);
  FillWith(cr, LinearGradient(0, 6, 0, 86, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 13, 11, 330, 70, 35);
  FillWith(cr, LinearGradient(0, 11, 0, 81, {{0, Color::FromBytes(76, 34, 130)}, {1, Color::FromBytes(22, 8, 50)}}));
  RoundedRectPath(cr, 26, 14, 304, 26, 13);
  FillWith(cr, LinearGradient(0, 14, 0, 40, {{0, {1, 1, 1, 0.22f}}, {1, {1, 1, 1, 0}}}));
}

void CoinIcon(cairo_t* cr) {
  const double c = 40;
  Shadow(cr, [&] { cairo_arc(cr, c, c, 33, 0, 2 * kPi); }, 3, 0.5f);
  cairo_arc(cr, c, c, 34, 0, 2 * kPi);
  FillWith(cr, LinearGradient(0, 6, 0, 74, {{0, kGoldLight}, {1, kGoldDark}}));
  cairo_arc(cr, c, c, 26, 0, 2 * kPi);
  // The final true keeps the path, so the stroke below outlines the same circle.
  FillWith(cr, RadialGradient(34, 32, 2, 34, {{0, kGoldLight}, {1, kGold}}), true);
  cairo_set_line_width(cr, 3);
  SetSourceColor(cr, Color::FromBytes(176, 112, 10));
  cairo_stroke(cr);
  StarPath(cr, c, c, 17, 7.5);
  FillWith(cr, LinearGradient(0, 22, 0, 58, {{0, kGold}, {1, kGoldDark}}));
  cairo_arc(cr, 28, 24, 9, 0, 2 * kPi);
  FillWith(cr, RadialGradient(28, 24, 0, 9, {{0, {1, 1, 1, 0.55f}}, {1, {1, 1, 1, 0}}}));
}

void LevelBadge(cairo_t* cr) {
  const double cx = 70, cy = 72;
  Shadow(cr, [&] { StarPath(cr, cx, cy, 62, 35); }, 4, 0.5f);
  StarPath(cr, cx, cy, 64, 36);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  FillWith(cr, LinearGradient(0, 8, 0, 130, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}), true);
  cairo_set_line_width(cr, 3);
  SetSourceColor(cr, Color::FromBytes(110, 56, 0));
  cairo_stroke(cr);
  StarPath(cr, cx, cy, 52, 29);
  FillWith(cr, RadialGradient(60, 56, 4, 62, {{0, Color::FromBytes(255, 120, 60)}, {1, Color::FromBytes(170, 20, 60)}}));
  cairo_arc(cr, 54, 46, 14, 0, 2 * kPi);
  FillWith(cr, RadialGradient(54, 46, 0, 14, {{0, {1, 1, 1, 0.4f}}, {1, {1, 1, 1, 0}}}));
}

void ExpTrack(cairo_t* cr) {
  Shadow(cr, [&] { RoundedRectPath(cr, 10, 8, 376, 44, 22); }, 4, 0.5f);
  RoundedRectPath(cr, 8, 6, 380, 48, 24);
  FillWith(cr, LinearGradient(0, 6, 0, 54, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 12, 10, 372, 40, 20);
  FillWith(cr, LinearGradient(0, 10, 0, 50, {{0, Color::FromBytes(8, 4, 22)}, {1, Color::FromBytes(40, 20, 72)}}));
}

struct Picture {
  const char* name;
  Vec2 size;
  void (*paint)(cairo_t*);
};

const Picture kPictures[] = {
    {"coin_plate", {356, 96}, CoinPlate},
    {"coin_icon", {80, 80}, CoinIcon},
    {"level_badge", {140, 140}, LevelBadge},
    {"exp_track", {396, 64}, ExpTrack},
};

SpritePtr FindPicture(const char* name) {
  const std::string path = kPrefix + name;
  ResourceRegistry& registry = Resources::Registry();
  if (registry.Has(path))
    if (auto s = registry.Load<Sprite>(path)) return s;
  // Without the art library the displays still work, with nothing to show.
  struct Told {
    std::map<std::string, bool> told;
  };
  // The flags are kept in the engine's state by path, so a getter called every frame logs each
  // missing picture once.
  auto& told = Engine::Get().State<Told>().told;
  if (!told[path]) Log::Error(Str("The picture \"", path, "\" is not loaded; the top bar draws without it."));
  told[path] = true;
  return nullptr;
}

}  // namespace

void InstallProfileArt(ArtLibrary& art, ResourceRegistry& registry) {
  for (const auto& p : kPictures) art.AddPainted(kPrefix + p.name, p.size, p.paint, registry);
}

namespace art {

SpritePtr CoinPlateSprite() { return FindPicture("coin_plate"); }
SpritePtr CoinIconSprite() { return FindPicture("coin_icon"); }
SpritePtr LevelBadgeSprite() { return FindPicture("level_badge"); }
SpritePtr ExpTrackSprite() { return FindPicture("exp_track"); }

SpritePtr ExpBarSprite(float fullScale, float fullWidth) {
  // Four pixels wide, so that scaling stays smooth; the pixel density makes
  // the unscaled sprite exactly fullWidth / fullScale wide.
  constexpr int kW = 4, kH = 48;
  TexturePtr texture = PerEngine<TexturePtr>([] {
    return PaintTexture("ExpBar", kW, kH, 1, [](cairo_t* cr) {
      cairo_rectangle(cr, 0, 0, kW, kH);
      // The stops at 8/48 and 9/48 sit one pixel row apart, which gives the pale gloss a crisp
      // lower edge.
      FillWith(cr, LinearGradient(0, 0, 0, kH,
                                  {{0, Color::FromBytes(210, 255, 255)}, {8.0 / kH, Color::FromBytes(120, 240, 255)},
                                   {9.0 / kH, Color::FromBytes(60, 200, 255)}, {1, Color::FromBytes(20, 90, 200)}}));
    });
  });
  // With fullScale 2 and fullWidth 6 the density is 4 * 2 / 6 = 1.33 pixels a unit, so the 4-pixel
  // texture is 3 units wide and spans 6 when scaled by 2.
  return Sprite::FromTexture(texture, kW * fullScale / fullWidth, {0, 0.5f});
}

}  // namespace art

namespace {

AudioClipPtr Synth(std::string name, float seconds, const std::function<float(float)>& wave) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = 44100;
  size_t n = static_cast<size_t>(seconds * clip->sampleRate);
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i) clip->samples[i] = wave(static_cast<float>(i) / clip->sampleRate);
  return clip;
}

float Tone(float t, float hz) { return std::sin(2 * kPi * hz * t); }

}  // namespace

namespace art {

AudioClipPtr CoinCountLoopClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("CoinCountLoop", 0.36f, [](float t) {
      // Six metallic ticks a loop, alternating in pitch.
      constexpr float kGap = 0.06f;
      // Time restarts in each 0.06 s tick, so its sines begin at zero, and the envelope is down to
      // exp(-5.4), about 0.005, when the next begins.
      int k = static_cast<int>(t / kGap);
      float local = t - k * kGap;
      float env = std::exp(-local * 90);
      float base = (k % 2 == 0) ? 2637.0f : 3136.0f;
      return 0.35f * env * (0.7f * Tone(local, base) + 0.3f * Tone(local, base * 2.76f));
    });
  });
}

AudioClipPtr CoinCountEndClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("CoinCountEnd", 0.7f, [](float t) {
      float a = std::exp(-t * 7) * (Tone(t, 1318.5f) + 0.3f * Tone(t, 2637.0f));
      // The second, higher note enters 0.09 s later over the ringing first. The parts stay below
      // 1.3 and 1.25, so the sum stays under 0.3 * 2.55 = 0.77 and cannot clip.
      float t2 = t - 0.09f;
      float b = t2 > 0 ? std::exp(-t2 * 6) * (Tone(t2, 1975.5f) + 0.25f * Tone(t2, 3951.0f)) : 0.0f;
      return 0.3f * (a + b);
    });
  });
}

}  // namespace art
}  // namespace zen
