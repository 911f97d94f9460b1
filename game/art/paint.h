// A small software painter for art that is better made by code: shapes are
// signed distance functions (pixels, negative inside), filled with a colour
// function and anti-aliased over one pixel, composited front over back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace zen::paint {

using Sdf = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Fills the inside of `shape`; `softness` > 1 blurs the edge over that many
  // pixels (shadows, glows).
  void Fill(const Sdf& shape, const Paint& paint, float softness = 1);
  void Fill(const Sdf& shape, Color color, float softness = 1);
  TexturePtr ToTexture(std::string name) const;

 private:
  int width_, height_;
  std::vector<Color> pixels_;  // straight alpha, row-major from the top
};

// Shapes. Pixel centres are at half-integers; y grows downwards.
float RoundedRect(Vec2 p, Rect r, float radius);
float Circle(Vec2 p, Vec2 centre, float radius);
float Polygon(Vec2 p, const std::vector<Vec2>& points);
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points);
// The band of width `width` just inside the edge of a shape.
inline float Rim(float d, float width) { return std::max(d, -(d + width)); }

// Paints.
Paint VerticalGradient(float y0, Color top, float y1, Color bottom);
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer);

}  // namespace zen::paint
