// Cairo painting for pictures that code makes better than a file holds:
// gradients, rounded panels, text on a gradient, ring segments. Everything
// here works without a display; the results are ordinary textures.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace zen {

struct GradientStop {
  double offset = 0;  // 0..1 along the gradient
  Color color;
};

void SetSourceColor(cairo_t* cr, Color c);
// The colour with its red, green and blue scaled by k (darker below 1, lighter above), alpha kept.
inline Color Shade(Color c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// An annulus piece between radii r0 < r1 and angles a0 < a1 (radians,
// clockwise from the right, as Cairo counts on a y-down surface).
void RingSegmentPath(cairo_t* cr, double cx, double cy, double r0, double r1, double a0, double a1);
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, std::initializer_list<GradientStop> stops);
cairo_pattern_t* RadialGradient(double cx, double cy, double r0, double r1, std::initializer_list<GradientStop> stops);
// Fills the current path with the pattern and releases the pattern.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve = false);

// Paints a w x h picture (pixels) with `paint` and returns it as a texture;
// `paint` draws in units of `scale` pixels, so one painter serves every
// window size.
TexturePtr PaintTexture(const std::string& name, int w, int h, double scale,
                        const std::function<void(cairo_t*)>& paint);
// Repaints an existing texture in place (the window's scale changed).
void RepaintTexture(Texture& texture, int w, int h, double scale, const std::function<void(cairo_t*)>& paint);

struct TextStyle {
  std::string family = "DejaVu Sans";
  double size = 16;
  bool bold = true;
  Color color = Color::White();
  Color outline = Color::Clear();
  double outlineWidth = 0;
};
// Centred text at (cx, cy) in the current user space.
void DrawCenteredText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);

// A rounded label: a vertical gradient from `top` to `bottom`, a thin light
// rim and centred text. Sizes in reference pixels; the texture has scale
// times as many.
TexturePtr PaintTextOnGradient(const std::string& name, int w, int h, double scale, const std::string& text,
                               Color top, Color bottom, const TextStyle& style);

// Writes premultiplied 0xAARRGGBB rows (the texture layout) as a PNG.
bool WritePng(const std::filesystem::path& file, const uint32_t* pixels, int w, int h, int strideBytes);
// False for a texture without its pixels (see Texture::Ensure).
inline bool WritePng(const std::filesystem::path& file, const Texture& t) {
  return t.HasPixels() && WritePng(file, t.pixels.data(), t.width, t.height, t.width * 4);
}

}  // namespace zen
