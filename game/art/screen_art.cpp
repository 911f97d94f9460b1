#include "game/art/screen_art.h"

#include <cmath>

#include "game/art/paint.h"

namespace zen::art {

namespace {

using paint::Canvas;

const Color kGoldLight = Color::FromBytes(255, 236, 150);
const Color kGold = Color::FromBytes(244, 190, 48);
const Color kGoldDark = Color::FromBytes(150, 92, 6);
const Color kShadow = Color::FromBytes(0, 0, 0, 140);
const Color kVioletTop = Color::FromBytes(74, 28, 128);
const Color kVioletBottom = Color::FromBytes(22, 6, 50);

SpritePtr Sliced(TexturePtr t, float border) {
  auto s = Sprite::FromTexture(std::move(t), 100);
  s->border = {border, border, border, border};
  return s;
}

SpritePtr MakeBackdrop() {
  constexpr int W = 240, H = 400;
  Canvas c(W, H);
  c.Fill([](Vec2) { return -1.0f; }, paint::VerticalGradient(0, Color::FromBytes(46, 14, 88), H,
                                                             Color::FromBytes(10, 2, 28)));
  // Light rays fanning out from above the centre.
  Vec2 o{W / 2.0f, H * 0.28f};
  c.Fill(
      [o](Vec2 p) {
        float a = std::atan2(p.y - o.y, p.x - o.x);
        float k = std::fabs(std::sin(a * 8));
        return (k - 0.55f) * 30;
      },
      [o](Vec2 p) {
        float d = (p - o).Length();
        return Color(1, 0.8f, 1, 0.07f * Clamp01(1 - d / 260));
      },
      12);
  c.Fill([o](Vec2 p) { return paint::Circle(p, o, 150); },
         paint::RadialGradient(o, 150, Color::FromBytes(255, 120, 200, 70), Color::FromBytes(255, 80, 160, 0)), 60);
  // A few sparkles.
  const Vec2 stars[] = {{30, 40}, {200, 70}, {60, 150}, {215, 200}, {25, 300}, {180, 340}, {120, 30}, {100, 370}};
  for (Vec2 s : stars) c.Fill([s](Vec2 p) { return paint::Circle(p, s, 1.6f); }, Color(1, 0.95f, 0.8f, 0.8f), 2);
  // A soft dark edge keeps the eye on the middle.
  c.Fill([](Vec2 p) { return -paint::RoundedRect(p, {0, 0, W, H}, 40) - 28; }, Color(0, 0, 0, 0.45f), 40);
  return Sprite::FromTexture(c.ToTexture("Backdrop"), 100);
}

SpritePtr MakePanel() {
  Canvas c(128, 128);
  Rect r{6, 4, 116, 116};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, {r.x, r.y + 4, r.width, r.height}, 30); }, kShadow, 6);
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, r, 30); },
         paint::VerticalGradient(r.y, kGoldLight, r.yMax(), kGoldDark));
  Rect in{11, 9, 106, 106};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, in, 25); },
         paint::VerticalGradient(in.y, kVioletTop, in.yMax(), kVioletBottom));
  c.Fill([&](Vec2 p) { return paint::Rim(paint::RoundedRect(p, in, 25), 2); }, Color(1, 1, 1, 0.12f));
  return Sliced(c.ToTexture("Panel"), 44);
}

SpritePtr MakeButton(Color top, Color bottom) {
  Canvas c(96, 72);
  Rect r{4, 4, 88, 60};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, {r.x, r.y + 4, r.width, r.height}, 28); }, kShadow, 5);
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, r, 28); }, Color::FromBytes(255, 255, 255, 200));
  Rect in{7, 7, 82, 54};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, in, 25); }, paint::VerticalGradient(in.y, top, in.yMax(), bottom));
  Rect gloss{14, 10, 68, 20};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, gloss, 10); },
         paint::VerticalGradient(gloss.y, Color(1, 1, 1, 0.45f), gloss.yMax(), Color(1, 1, 1, 0.05f)), 2);
  return Sliced(c.ToTexture("Button"), 32);
}

SpritePtr MakeGroove() {
  Canvas c(128, 48);
  Rect r{4, 4, 120, 38};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, r, 19); }, paint::VerticalGradient(r.y, kGoldLight, r.yMax(), kGoldDark));
  Rect in{8, 8, 112, 30};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, in, 15); },
         paint::VerticalGradient(in.y, Color::FromBytes(6, 2, 16), in.yMax(), Color::FromBytes(40, 16, 70)));
  return Sliced(c.ToTexture("LoadingGroove"), 22);
}

SpritePtr MakeFill() {
  Canvas c(400, 30);
  Rect r{0, 0, 400, 30};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, r, 15); },
         [](Vec2 p) {
           Color a = Lerp(Color::FromBytes(255, 90, 170), Color::FromBytes(255, 200, 60), p.x / 400);
           float shade = p.y < 10 ? 1.25f - p.y * 0.02f : 1.05f - (p.y - 10) * 0.02f;
           return Color(Clamp01(a.r * shade), Clamp01(a.g * shade), Clamp01(a.b * shade), 1);
         });
  return Sprite::FromTexture(c.ToTexture("LoadingFill"), 100);
}

SpritePtr MakeEmblem() {
  constexpr int S = 240;
  Canvas c(S, S);
  Vec2 o{S / 2.0f, S / 2.0f};
  c.Fill([o](Vec2 p) { return paint::Circle(p, o, 112); },
         paint::RadialGradient(o, 112, Color::FromBytes(255, 140, 220, 110), Color::FromBytes(255, 60, 160, 0)), 30);
  c.Fill([o](Vec2 p) { return paint::Rim(paint::Circle(p, o, 92), 12); },
         paint::VerticalGradient(20, kGoldLight, 220, kGoldDark));
  c.Fill([o](Vec2 p) { return paint::Circle(p, o, 80); },
         paint::RadialGradient({100, 90}, 110, Color::FromBytes(190, 30, 70), Color::FromBytes(70, 0, 40)));
  // Bulbs around the ring.
  for (int i = 0; i < 16; ++i) {
    float a = 2 * kPi * i / 16;
    Vec2 b{o.x + 86 * std::cos(a), o.y + 86 * std::sin(a)};
    c.Fill([b](Vec2 p) { return paint::Circle(p, b, 4.5f); }, Color::FromBytes(255, 250, 220));
  }
  // The seven: a top bar and a slanted stem.
  std::vector<Vec2> seven = {{78, 66}, {164, 66}, {164, 88}, {122, 176}, {96, 176}, {136, 90}, {78, 90}};
  c.Fill([&](Vec2 p) { return paint::Polygon(p, seven) - 5; }, Color::FromBytes(90, 40, 0));
  c.Fill([&](Vec2 p) { return paint::Polygon(p, seven); }, paint::VerticalGradient(66, kGoldLight, 176, kGold));
  return Sprite::FromTexture(c.ToTexture("Emblem"), 100);
}

TexturePtr MakePadlock() {
  Canvas c(64, 64);
  c.Fill([](Vec2 p) { return paint::Rim(paint::RoundedRect(p, {18, 6, 28, 36}, 14), 6); },
         Color::FromBytes(210, 210, 225));
  c.Fill([](Vec2 p) { return paint::RoundedRect(p, {10, 26, 44, 34}, 7); },
         paint::VerticalGradient(26, kGoldLight, 60, kGoldDark));
  c.Fill([](Vec2 p) { return paint::Circle(p, {32, 40}, 5); }, Color::FromBytes(60, 30, 0));
  c.Fill([](Vec2 p) { return paint::RoundedRect(p, {30, 40, 4, 12}, 2); }, Color::FromBytes(60, 30, 0));
  return c.ToTexture("Padlock");
}

TexturePtr MakeEntry(const char* name, Color top, Color bottom, bool comingSoon) {
  Canvas c(144, 192);
  Rect r{4, 4, 136, 184};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, r, 18); }, paint::VerticalGradient(r.y, kGoldLight, r.yMax(), kGoldDark));
  Rect in{9, 9, 126, 174};
  c.Fill([&](Vec2 p) { return paint::RoundedRect(p, in, 14); }, paint::VerticalGradient(in.y, top, in.yMax(), bottom));
  Vec2 o{72, 84};
  if (comingSoon) {
    // Three empty reel windows with a question mark's dot in each.
    for (int i = 0; i < 3; ++i) {
      Rect w{22.0f + i * 36, 60, 28, 50};
      c.Fill([&](Vec2 p) { return paint::RoundedRect(p, w, 6); }, Color::FromBytes(20, 10, 40, 220));
      c.Fill([&](Vec2 p) { return paint::Circle(p, {w.center().x, w.center().y}, 5); }, Color(1, 1, 1, 0.5f));
    }
  } else {
    auto star = paint::StarPoints(o, 44, 20, 5);
    c.Fill([&](Vec2 p) { return paint::Polygon(p, star); }, paint::VerticalGradient(40, kGoldLight, 128, kGold));
  }
  return c.ToTexture(name);
}

SpritePtr MakeTopBand() {
  Canvas c(480, 80);
  c.Fill([](Vec2) { return -1.0f; },
         paint::VerticalGradient(0, Color::FromBytes(30, 8, 60, 235), 80, Color::FromBytes(60, 20, 110, 235)));
  c.Fill([](Vec2 p) { return std::fabs(p.y - 78) - 2; }, paint::VerticalGradient(76, kGoldLight, 80, kGoldDark));
  return Sprite::FromTexture(c.ToTexture("TopBand"), 480 / 9.375f);
}

}  // namespace

SpritePtr BackdropSprite() {
  static SpritePtr s = MakeBackdrop();
  return s;
}
SpritePtr PanelSprite() {
  static SpritePtr s = MakePanel();
  return s;
}
SpritePtr ButtonSprite(Color top, Color bottom) { return MakeButton(top, bottom); }
SpritePtr LoadingGrooveSprite() {
  static SpritePtr s = MakeGroove();
  return s;
}
SpritePtr LoadingFillSprite() {
  static SpritePtr s = MakeFill();
  return s;
}
SpritePtr EmblemSprite() {
  static SpritePtr s = MakeEmblem();
  return s;
}
TexturePtr PadlockTexture() {
  static TexturePtr t = MakePadlock();
  return t;
}
TexturePtr SlotEntryTexture(const char* name, Color top, Color bottom) { return MakeEntry(name, top, bottom, false); }
TexturePtr ComingSoonTexture() {
  static TexturePtr t = MakeEntry("ComingSoon Logo", Color::FromBytes(70, 70, 90), Color::FromBytes(30, 30, 45), true);
  return t;
}
SpritePtr TopBandSprite() {
  static SpritePtr s = MakeTopBand();
  return s;
}

}  // namespace zen::art
