/*
 * Paints small pictures pixel by pixel on the CPU and builds the nine-slice mesh that stretches
 * them. Panels and knobs take their smooth edges from a distance turned into coverage, the arrow
 * from counting samples. Colours are mixed with straight alpha and premultiplied only when a pixel
 * is stored. DefaultUiLook runs the painters once and keeps the textures together with slice
 * borders that match their corners.
 */
#include "engine/ui/ui_paint.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

// Signed distance from (px, py) to a rounded rectangle centred in w x h.
float RoundedDistance(float px, float py, float w, float h, float r) {
  // Measures from an inner rectangle shrunk by r, then takes r off again, which rounds the
  // corners. Inside is negative: for a 40 x 40 shape with r 8, the centre gives -12 - 8 = -20 and
  // the middle of an edge 8 - 8 = 0.
  float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - r);
  float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Straight-alpha "over" of src on dst.
Color Over(Color dst, Color src) {
  float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return Color::Clear();
  // Dividing by the combined alpha brings the colour back to straight form; the return above keeps
  // that divisor from being zero.
  auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

}  // namespace

TexturePtr PaintPanel(const std::string& name, const PanelPaint& p) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = p.width;
  t->height = p.height;
  t->pixels.resize(static_cast<size_t>(p.width) * p.height);
  const float s = p.shadow;
  // The shape gives up the shadow's width on every side so that the halo fits in the texture: 48
  // pixels with shadow 4 leave 40.
  const float w = p.width - 2 * s, h = p.height - 2 * s;
  // A radius beyond half the shorter side would break the distance formula, so it is capped there.
  const float r = std::min({p.radius, w * 0.5f, h * 0.5f});
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Samples at the pixel's centre, in coordinates that start at the shape's corner rather than
      // the texture's.
      float px = x + 0.5f - s, py = y + 0.5f - s;
      float d = RoundedDistance(px, py, w, h, r);
      Color out = Color::Clear();
      if (s > 0) {
        // The shadow sits a little low, as if lit from above.
        float ds = RoundedDistance(px, py - s * 0.35f, w, h, r);
        // Full strength at the shape's edge, nothing s pixels out. Squaring softens the fall: 2
        // pixels out with s 4, k is 0.5 and the shadow has a quarter of its alpha.
        float k = Clamp01(1 - ds / s);
        out = p.shadowColor.WithAlpha(p.shadowColor.a * k * k);
      }
      // The edge fades over one pixel: d 0.5 gives 0, d 0 gives half, d -0.5 full cover.
      float cover = Clamp01(0.5f - d);
      if (cover > 0) {
        float v = Clamp01(py / std::max(1.0f, h));
        Color fill = Lerp(p.top, p.bottom, v);
        if (p.gloss.a > 0) {
          // Strongest at the top and gone at 45% of the height, 14.4 pixels down a 32 pixel
          // button.
          float g = Clamp01(1 - py / (h * 0.45f));
          fill = Over(fill, p.gloss.WithAlpha(p.gloss.a * g * g));
        }
        if (p.borderWidth > 0) {
          // Coverage of the same shape drawn borderWidth further in. With a border of 2, d -1
          // gives 0 (all border) and d -3 gives 1 (all fill).
          float inner = Clamp01(0.5f - (d + p.borderWidth));
          fill = Lerp(p.border, fill, inner);
        }
        out = Over(out, fill.WithAlpha(fill.a * cover));
      }
      t->pixels[static_cast<size_t>(y) * p.width + x] = PackPremultiplied(out);
    }
  return t;
}

TexturePtr PaintKnob(const std::string& name, int size, Color inner, Color outer, Color rim) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = t->height = size;
  t->pixels.resize(static_cast<size_t>(size) * size);
  // One pixel short of half the size, which leaves room for the soft edge: size 32 gives radius
  // 15, fading from 14.5 to 15.5.
  float c = size * 0.5f, rad = size * 0.5f - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float d = std::sqrt(dx * dx + dy * dy);
      float cover = Clamp01(rad - d + 0.5f);
      // Light from the upper left.
      float lx = x + 0.5f - c * 0.7f, ly = y + 0.5f - c * 0.6f;
      float k = Clamp01(std::sqrt(lx * lx + ly * ly) / (rad * 1.4f));
      Color fill = Lerp(inner, outer, k);
      // The rim blends in over one pixel and then runs to the edge: with radius 15 it starts at 13
      // and is full from 14.
      fill = Lerp(fill, rim, Clamp01(d - (rad - 2)));
      t->pixels[static_cast<size_t>(y) * size + x] = PackPremultiplied(fill.WithAlpha(fill.a * cover));
    }
  return t;
}

TexturePtr PaintArrow(const std::string& name, int size, Color col) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = t->height = size;
  t->pixels.resize(static_cast<size_t>(size) * size);
  const int ss = 4;  // 4 x 4 samples per pixel for smooth edges
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int in = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          float u = (x + (sx + 0.5f) / ss) / size, v = (y + (sy + 0.5f) / ss) / size;
          // Triangle from (0.15, 0.3) and (0.85, 0.3) down to (0.5, 0.72).
          float rows = (v - 0.3f) / 0.42f;
          // `rows` runs from 0 at the flat top to 1 at the tip while the allowed half-width
          // shrinks from 0.35 to 0. The count becomes alpha below: 8 of 16 samples give half.
          if (rows >= 0 && rows <= 1 && std::fabs(u - 0.5f) <= 0.35f * (1 - rows)) ++in;
        }
      t->pixels[static_cast<size_t>(y) * size + x] = PackPremultiplied(col.WithAlpha(col.a * in / float(ss * ss)));
    }
  return t;
}

void AddNineSlice(DrawList& list, Rect r, const TexturePtr& tex, Rect uv, SliceBorder tb, SliceBorder sb, Color tint) {
  if (r.width <= 0 || r.height <= 0) return;
  // Without a texture the divisor is 1, so the UV arithmetic stays finite.
  float tw = tex && tex->width > 0 ? static_cast<float>(tex->width) : 1;
  float th = tex && tex->height > 0 ? static_cast<float>(tex->height) : 1;
  // Corners that do not fit shrink in proportion.
  float kx = (sb.left + sb.right) > r.width ? r.width / (sb.left + sb.right) : 1;
  // Borders of 16 + 16 in a height of 20 give 20 / 32 = 0.625, so each becomes 10 and they meet
  // without overlapping.
  float ky = (sb.top + sb.bottom) > r.height ? r.height / (sb.top + sb.bottom) : 1;
  float xs[4] = {r.x, r.x + sb.left * kx, r.xMax() - sb.right * kx, r.xMax()};
  float ys[4] = {r.y, r.y + sb.top * ky, r.yMax() - sb.bottom * ky, r.yMax()};
  // Texture borders become UV fractions and are not shrunk with the screen ones, so a small
  // rectangle squeezes the corner picture instead of cropping it.
  float us[4] = {uv.x, uv.x + tb.left / tw, uv.xMax() - tb.right / tw, uv.xMax()};
  float vs[4] = {uv.y, uv.y + tb.top / th, uv.yMax() - tb.bottom / th, uv.yMax()};
  std::vector<DrawVertex> v;
  v.reserve(16);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, tint, {us[i], vs[j]}});
  std::vector<int> idx;
  idx.reserve(54);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Slices with no area are left out, such as the edges of a zero border or a middle squeezed
      // away.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      // Vertices lie in rows of four, so a + 1 is the next one to the right and a + 4 the one
      // below. Nine cells of six indices make the 54 reserved.
      int a = j * 4 + i;
      idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  list.AddTriangles(tex, std::move(v), std::move(idx));
}

const UiLook& DefaultUiLook() {
  // Built on the first call and shared by later ones; C++ runs a local static's initialiser only
  // once.
  static const UiLook look = [] {
    UiLook l;
    PanelPaint panel;
    panel.width = panel.height = 48;
    panel.radius = 12;
    panel.top = Color::FromBytes(58, 34, 94, 240);
    panel.bottom = Color::FromBytes(28, 14, 50, 245);
    panel.border = Color::FromBytes(232, 182, 74);
    panel.borderWidth = 2;
    panel.gloss = Color(1, 1, 1, 0.08f);
    panel.shadow = 4;
    l.panel = PaintPanel("ui.panel", panel);
    // Shadow 4 plus radius 12: the corner slices hold the whole halo and curve, so neither is
    // stretched.
    l.panelBorder = {16, 16, 16, 16};

    PanelPaint b;
    b.width = b.height = 32;
    b.radius = 9;
    b.top = Color::FromBytes(255, 226, 128);
    b.bottom = Color::FromBytes(214, 142, 34);
    b.border = Color::FromBytes(122, 70, 10);
    b.borderWidth = 1.5f;
    b.gloss = Color(1, 1, 1, 0.45f);
    l.button = PaintPanel("ui.button", b);
    // The hover and active pictures reuse `b`, so whatever is not set again here carries over from
    // the normal button.
    b.top = Color::FromBytes(255, 240, 170);
    b.bottom = Color::FromBytes(236, 168, 52);
    l.buttonHover = PaintPanel("ui.button.hover", b);
    b.top = Color::FromBytes(214, 150, 40);
    b.bottom = Color::FromBytes(250, 206, 100);
    b.gloss = Color::Clear();
    l.buttonActive = PaintPanel("ui.button.active", b);
    l.buttonBorder = {10, 10, 10, 10};

    PanelPaint f;
    f.width = f.height = 24;
    f.radius = 6;
    f.top = Color::FromBytes(14, 6, 28);
    f.bottom = Color::FromBytes(34, 20, 56);
    f.border = Color::FromBytes(122, 86, 176);
    f.borderWidth = 1.5f;
    l.field = PaintPanel("ui.field", f);
    f.border = Color::FromBytes(255, 214, 102);
    l.fieldFocus = PaintPanel("ui.field.focus", f);
    l.fieldBorder = {8, 8, 8, 8};

    PanelPaint t;
    t.width = 24;
    t.height = 12;
    t.radius = 6;
    t.top = Color::FromBytes(12, 4, 24);
    t.bottom = Color::FromBytes(60, 40, 90);
    t.border = Color::FromBytes(122, 86, 176);
    t.borderWidth = 1;
    l.track = PaintPanel("ui.track", t);
    // Top and bottom borders use up all 12 texture rows, leaving no middle row to sample across.
    l.trackBorder = {6, 6, 6, 6};
    l.knob = PaintKnob("ui.knob", 32, Color::FromBytes(255, 246, 200), Color::FromBytes(220, 150, 40),
                       Color::FromBytes(110, 62, 8));
    l.arrow = PaintArrow("ui.arrow", 24, Color::White());
    PanelPaint row;
    row.width = row.height = 16;
    row.radius = 4;
    row.top = row.bottom = Color::White();
    l.row = PaintPanel("ui.row", row);
    return l;
  }();
  return look;
}

}  // namespace zen
