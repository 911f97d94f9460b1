#include "game/art/profile_art.h"

#include <cmath>
#include <functional>

#include "game/art/paint.h"

namespace zen::art {

namespace {

using paint::Canvas;

constexpr float kPpu = 100;  // pixels per world unit of the painted art

const Color kGoldLight = Color::FromBytes(255, 236, 150);
const Color kGold = Color::FromBytes(244, 190, 48);
const Color kGoldDark = Color::FromBytes(164, 104, 8);
const Color kShadow = Color::FromBytes(0, 0, 0, 150);

SpritePtr MakeCoinPlate() {
  Canvas c(356, 96);
  Rect r{8, 6, 340, 80};
  Rect shadow{8, 10, 340, 80};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, shadow, 40); }, kShadow, 7);
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, r, 40); },
         paint::VerticalGradient(r.y, kGoldLight, r.yMax(), kGoldDark));
  Rect in{12, 10, 332, 72};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, in, 36); },
         paint::VerticalGradient(in.y, Color::FromBytes(70, 30, 120), in.yMax(), Color::FromBytes(24, 8, 52)));
  // A soft gloss on the upper half.
  Rect gloss{24, 14, 308, 26};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, gloss, 13); },
         paint::VerticalGradient(gloss.y, Color(1, 1, 1, 0.22f), gloss.yMax(), Color(1, 1, 1, 0.0f)), 2);
  return Sprite::FromTexture(c.ToTexture("CoinPlate"), kPpu);
}

SpritePtr MakeCoinIcon() {
  Canvas c(80, 80);
  Vec2 o{40, 40};
  c.Fill([&](Vec2 p) { return paint::Circle(p, {o.x, o.y + 3}, 34); }, kShadow, 5);
  c.Fill([&](Vec2 p) { return paint::Circle(p, o, 34); }, paint::VerticalGradient(6, kGoldLight, 74, kGoldDark));
  c.Fill([&](Vec2 p) { return paint::Circle(p, o, 26); }, paint::RadialGradient({34, 32}, 34, kGoldLight, kGold));
  c.Fill([&](Vec2 p) { return paint::Rim(paint::Circle(p, o, 26), 3); }, Color::FromBytes(176, 112, 10));
  // An embossed star on the face.
  auto star = paint::StarPoints(o, 17, 7.5f, 5);
  c.Fill([&](Vec2 p) { return paint::Polygon(p, star); }, paint::VerticalGradient(22, kGold, 58, kGoldDark));
  c.Fill([&](Vec2 p) { return paint::Circle(p, {28, 24}, 7); }, Color(1, 1, 1, 0.45f), 5);
  return Sprite::FromTexture(c.ToTexture("CoinIcon"), kPpu);
}

SpritePtr MakeLevelBadge() {
  Canvas c(140, 140);
  Vec2 o{70, 72};
  auto outer = paint::StarPoints({o.x, o.y + 4}, 64, 36, 5);
  c.Fill([&](Vec2 p) { return paint::Polygon(p, outer); }, kShadow, 7);
  auto rim = paint::StarPoints(o, 64, 36, 5);
  c.Fill([&](Vec2 p) { return paint::Polygon(p, rim) - 4; }, Color::FromBytes(110, 56, 0));
  c.Fill([&](Vec2 p) { return paint::Polygon(p, rim); }, paint::VerticalGradient(8, kGoldLight, 130, kGoldDark));
  auto face = paint::StarPoints(o, 52, 29, 5);
  c.Fill([&](Vec2 p) { return paint::Polygon(p, face); },
         paint::RadialGradient({60, 56}, 60, Color::FromBytes(255, 120, 60), Color::FromBytes(170, 20, 60)));
  c.Fill([&](Vec2 p) { return paint::Circle(p, {52, 44}, 10); }, Color(1, 1, 1, 0.35f), 8);
  return Sprite::FromTexture(c.ToTexture("LevelBadge"), kPpu);
}

SpritePtr MakeExpTrack() {
  Canvas c(396, 64);
  Rect r{8, 6, 380, 48};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, {r.x, r.y + 4, r.width, r.height}, 24); }, kShadow, 6);
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, r, 24); },
         paint::VerticalGradient(r.y, kGoldLight, r.yMax(), kGoldDark));
  Rect in{12, 10, 372, 40};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, in, 20); },
         paint::VerticalGradient(in.y, Color::FromBytes(8, 4, 22), in.yMax(), Color::FromBytes(40, 20, 72)));
  return Sprite::FromTexture(c.ToTexture("ExpTrack"), kPpu);
}

}  // namespace

SpritePtr CoinPlateSprite() {
  static SpritePtr s = MakeCoinPlate();
  return s;
}
SpritePtr CoinIconSprite() {
  static SpritePtr s = MakeCoinIcon();
  return s;
}
SpritePtr LevelBadgeSprite() {
  static SpritePtr s = MakeLevelBadge();
  return s;
}
SpritePtr ExpTrackSprite() {
  static SpritePtr s = MakeExpTrack();
  return s;
}

SpritePtr ExpBarSprite(float fullScale, float fullWidth) {
  // Four pixels wide, so that scaling stays smooth; the pixel density makes
  // the unscaled sprite exactly fullWidth / fullScale wide.
  constexpr int kW = 4, kH = 48;
  Canvas c(kW, kH);
  c.Fill([](Vec2) { return -1.0f; },
         [](Vec2 p) {
           if (p.y < 8) return Lerp(Color::FromBytes(210, 255, 255), Color::FromBytes(120, 240, 255), p.y / 8);
           return Lerp(Color::FromBytes(60, 200, 255), Color::FromBytes(20, 90, 200), (p.y - 8) / (kH - 8));
         });
  auto s = Sprite::FromTexture(c.ToTexture("ExpBar"), kW * fullScale / fullWidth, {0, 0.5f});
  return s;
}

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

AudioClipPtr CoinCountLoopClip() {
  static AudioClipPtr clip = Synth("CoinCountLoop", 0.36f, [](float t) {
    // Six metallic ticks a loop, alternating in pitch.
    constexpr float kGap = 0.06f;
    int k = static_cast<int>(t / kGap);
    float local = t - k * kGap;
    float env = std::exp(-local * 90);
    float base = (k % 2 == 0) ? 2637.0f : 3136.0f;
    return 0.35f * env * (0.7f * Tone(local, base) + 0.3f * Tone(local, base * 2.76f));
  });
  return clip;
}

AudioClipPtr CoinCountEndClip() {
  static AudioClipPtr clip = Synth("CoinCountEnd", 0.7f, [](float t) {
    float a = std::exp(-t * 7) * (Tone(t, 1318.5f) + 0.3f * Tone(t, 2637.0f));
    float t2 = t - 0.09f;
    float b = t2 > 0 ? std::exp(-t2 * 6) * (Tone(t2, 1975.5f) + 0.25f * Tone(t2, 3951.0f)) : 0.0f;
    return 0.3f * (a + b);
  });
  return clip;
}

}  // namespace zen::art
