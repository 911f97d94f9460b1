/*
 * Paints shapes into an array of straight-alpha pixels and packs the result into a texture. Fill
 * asks a distance function about each pixel centre, turns the distance into coverage and blends
 * the paint's colour over what is there, so later fills cover earlier ones. The shape and gradient
 * functions supply the distances and colours.
 */
#include "game/art/paint.h"

#include <algorithm>
#include <cmath>

namespace zen::paint {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color::Clear()) {}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float softness) {
  float soft = std::max(1.0f, softness);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      // Coverage is 0.5 on the edge and falls from 1 to 0 across `soft` pixels centred on it: at
      // softness 4, a pixel 1 outside gets 0.5 - 1/4 = 0.25.
      float cover = Clamp01(0.5f - shape(p) / soft);
      if (cover <= 0) continue;
      Color src = paint(p);
      float a = src.a * cover;
      if (a <= 0) continue;
      Color& dst = pixels_[static_cast<size_t>(y) * width_ + x];
      // The early exit on a <= 0 keeps outA above zero, which mix divides by.
      float outA = a + dst.a * (1 - a);
      auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
      dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }
  }
}

void Canvas::Fill(const Sdf& shape, Color color, float softness) {
  Fill(shape, [color](Vec2) { return color; }, softness);
}

TexturePtr Canvas::ToTexture(std::string name) const {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width_;
  t->height = height_;
  t->pixels.reserve(pixels_.size());
  for (const Color& c : pixels_) t->pixels.push_back(PackPremultiplied(c));
  return t;
}

float RoundedRect(Vec2 p, Rect r, float radius) {
  Vec2 c = r.center();
  float hx = r.width / 2 - radius, hy = r.height / 2 - radius;
  float qx = std::fabs(p.x - c.x) - hx, qy = std::fabs(p.y - c.y) - hy;
  float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(Vec2 p, Vec2 centre, float radius) { return (p - centre).Length() - radius; }

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Needs at least two points and no equal neighbours, as each edge's squared length is a divisor.
  float d = (p - v[0]).Length();
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    float t = Clamp01((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y));
    d = std::min(d, (w - e * t).Length());
    // Even-odd test: each edge crossed by a ray to the right flips the side.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    float a = kPi * i / points - kPi / 2;
    float r = (i % 2 == 0) ? outer : inner;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

Paint VerticalGradient(float y0, Color top, float y1, Color bottom) {
  return [=](Vec2 p) { return Lerp(top, bottom, (p.y - y0) / (y1 - y0)); };
}

Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
  return [=](Vec2 p) { return Lerp(inner, outer, (p - centre).Length() / radius); };
}

}  // namespace zen::paint
