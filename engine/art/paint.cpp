/*
 * Builds Cairo paths, gradients and text, and turns what a painter callback draws into texture
 * pixels. The helpers work on the caller's context: a path function appends an outline, then
 * FillWith or a stroke consumes it. RepaintTexture does the rasterising for PaintTexture, which in
 * turn serves PaintTextOnGradient. Gradient patterns pass from the function that creates them to
 * FillWith, which releases them.
 */
#include "engine/art/paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zen {

void SetSourceColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The radius is capped at half the shorter side so that opposite corners cannot overlap: a 100 x
// 40 box asked for radius 30 gets 20, which makes its short ends half circles.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path Cairo would draw a line from the current point to the first arc. The
  // arcs need no explicit edges between them, since Cairo joins each to the last with a straight
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void RingSegmentPath(cairo_t* cr, double cx, double cy, double r0, double r1, double a0, double a1) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r1, a0, a1);
  // The inner arc runs backwards, from a1 to a0, so the outline goes round the piece once and the
  // two straight sides come from Cairo's joining line and the close.
  cairo_arc_negative(cr, cx, cy, r0, a1, a0);
  cairo_close_path(cr);
}

namespace {
void AddStops(cairo_pattern_t* p, std::initializer_list<GradientStop> stops) {
  for (const auto& s : stops) cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
}
}  // namespace

// The caller owns the returned pattern and must hand it to FillWith or destroy it.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, std::initializer_list<GradientStop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  return p;
}

cairo_pattern_t* RadialGradient(double cx, double cy, double r0, double r1, std::initializer_list<GradientStop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  AddStops(p, stops);
  return p;
}

// The context takes its own reference to the pattern, so dropping the caller's here is fine; the
// caller must not use the pattern afterwards. With preserve the path stays for a following stroke.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve) {
  cairo_set_source(cr, pattern);
  if (preserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

void RepaintTexture(Texture& t, int w, int h, double scale, const std::function<void(cairo_t*)>& paint) {
  // A size of zero or less becomes one pixel, so there is always an image to paint and a first row
  // to copy to.
  w = std::max(1, w);
  h = std::max(1, h);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, scale, scale);
  paint(cr);
  cairo_destroy(cr);
  // Pending drawing has to reach the image memory before its bytes are read.
  cairo_surface_flush(s);
  t.width = w;
  t.height = h;
  t.pixels.resize(static_cast<size_t>(w) * h);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Rows are copied one by one because the texture is tightly packed, while Cairo decides its own
  // stride.
  for (int y = 0; y < h; ++y) std::memcpy(&t.pixels[static_cast<size_t>(y) * w], data + y * stride, w * 4);
  cairo_surface_destroy(s);
  t.Touch();
}

TexturePtr PaintTexture(const std::string& name, int w, int h, double scale, const std::function<void(cairo_t*)>& paint) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  RepaintTexture(*t, w, h, scale, paint);
  return t;
}

// The context's current path should be empty on entry: the glyphs are added to it, and the stroke
// and fill take all of it. Font, colour and line settings are restored at the end.
void DrawCenteredText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
  cairo_save(cr);
  cairo_select_font_face(cr, style.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  double x = cx - ext.x_advance / 2;
  // The baseline comes from the font's ascent and descent, not from the letters, so different
  // strings sit at the same height. With ascent 15 and descent 5 it lies 5 below cy, and the line
  // spans cy - 10 to cy + 10.
  double y = cy + (fe.ascent - fe.descent) / 2;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (style.outline.a > 0 && style.outlineWidth > 0) {
    SetSourceColor(cr, style.outline);
    // A stroke is centred on the glyph edge and the fill then covers its inner half, so the width
    // is doubled to leave outlineWidth visible outside.
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetSourceColor(cr, style.color);
  cairo_fill(cr);
  cairo_restore(cr);
}

TexturePtr PaintTextOnGradient(const std::string& name, int w, int h, double scale, const std::string& text, Color top,
                               Color bottom, const TextStyle& style) {
  // Only the pixel size is multiplied and rounded here, 101 at scale 1.5 giving 152; the painter
  // keeps to reference units. It may capture by reference because it runs before PaintTexture
  // returns.
  return PaintTexture(name, static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)), scale,
                      [&](cairo_t* cr) {
                        double r = h * 0.3;
                        // The inset of 1 leaves room for the outer half of the 1.5 wide rim, 0.75,
                        // which would otherwise be cut off at the edge.
                        RoundedRectPath(cr, 1, 1, w - 2, h - 2, r);
                        FillWith(cr, LinearGradient(0, 0, 0, h, {{0, top}, {1, bottom}}), true);
                        cairo_set_line_width(cr, 1.5);
                        SetSourceColor(cr, {1, 1, 1, 0.45f});
                        cairo_stroke(cr);
                        DrawCenteredText(cr, text, w / 2.0, h / 2.0, style);
                      });
}

bool WritePng(const std::filesystem::path& file, const uint32_t* pixels, int w, int h, int strideBytes) {
  if (w <= 0 || h <= 0 || !pixels) return false;
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  // Cairo wants its own stride; copy when the caller's differs.
  std::vector<unsigned char> copy;
  const unsigned char* src = reinterpret_cast<const unsigned char*>(pixels);
  if (stride != strideBytes) {
    copy.resize(static_cast<size_t>(stride) * h);
    for (int y = 0; y < h; ++y) std::memcpy(&copy[static_cast<size_t>(y) * stride], src + y * strideBytes, w * 4);
    src = copy.data();
  }
  // The surface borrows the memory rather than copying it, so the row copy must outlive it.
  // Writing a PNG only reads the pixels, which is why the const can be cast away.
  cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<unsigned char*>(src), CAIRO_FORMAT_ARGB32, w,
                                                           h, stride);
  cairo_status_t st = cairo_surface_write_to_png(s, file.string().c_str());
  cairo_surface_destroy(s);
  return st == CAIRO_STATUS_SUCCESS;
}

}  // namespace zen
