/*
 * Draws a sprite, or a plain coloured rectangle when there is no texture. Populate settles colour,
 * rectangle and uv, then draws a partial fill, a nine-slice or a simple stretch. Partial fills cut
 * the rectangle and the uv by the same share, so the picture is cropped and not squeezed. The
 * material is attached at the end to the commands this call added.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/ui/ui_paint.h"

namespace zen {

namespace {

// The caller must make sure the texture is not null; the lower bound of 1 avoids dividing by zero
// for an empty one.
Rect SpriteUv(const Sprite& s) {
  float w = static_cast<float>(std::max(1, s.texture->width)), h = static_cast<float>(std::max(1, s.texture->height));
  return {s.rect.x / w, s.rect.y / h, s.rect.width / w, s.rect.height / h};
}

// The point where a ray from the centre at `deg` (0 up, clockwise on
// screen) leaves the rectangle; also its uv.
void RadialPoint(Rect r, Rect uv, float deg, Vec2& pos, Vec2& tex) {
  float a = deg * kDeg2Rad;
  // Screen y grows downwards, so the cosine is negated to make 0 degrees point up.
  float dx = std::sin(a), dy = -std::cos(a);
  // Dividing by the larger component pushes the point out to the edge of the unit square. At 45
  // degrees both are about 0.707 in size, which gives u = 1, v = 0, the top right corner. Angles
  // therefore refer to the square before it is stretched to the rectangle.
  float m = std::max(std::fabs(dx), std::fabs(dy));
  float u = 0.5f + 0.5f * dx / m, v = 0.5f + 0.5f * dy / m;
  pos = {r.x + u * r.width, r.y + v * r.height};
  tex = {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Builds a triangle fan from the centre along the rectangle's edge. A quarter clockwise from the
// top has angles 0, 45 and 90, so four vertices and two triangles.
void AddRadialFill(DrawList& list, Rect r, const TexturePtr& tex, Rect uv, float amount, int origin, bool clockwise,
                   Color c) {
  static const float kStart[4] = {180, 90, 0, 270};  // bottom, right, top, left
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 360 * (clockwise ? 1.0f : -1.0f);
  std::vector<float> angles{start};
  // The corners (at 45 + k * 90 degrees in the unit square) must be kept.
  for (int k = -8; k <= 8; ++k) {
    // The loop covers -675 to 765 degrees, enough for any start in the table plus a full turn
    // either way.
    float corner = 45 + 90.0f * k;
    float rel = (corner - start) * (clockwise ? 1.0f : -1.0f);
    if (rel > 0 && rel < std::fabs(sweep)) angles.push_back(corner);
  }
  // The start angle stays first, and the corners follow in the direction of the sweep; otherwise
  // the fan's triangles would overlap.
  std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return clockwise ? a < b : a > b; });
  angles.push_back(start + sweep);
  std::vector<DrawVertex> v;
  v.push_back({r.center(), c, {uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f}});
  for (float a : angles) {
    DrawVertex p;
    p.color = c;
    RadialPoint(r, uv, a, p.position, p.uv);
    v.push_back(p);
  }
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  list.AddTriangles(tex, std::move(v), std::move(idx));
}

}  // namespace

Rect Image::DrawRect(const WidgetDraw& d) const {
  Rect r = d.screen;
  const SpritePtr& s = ActiveSprite();
  if (!preserveAspect || !s || s->rect.width <= 0 || s->rect.height <= 0 || type == ImageType::Sliced) return r;
  float aspect = s->rect.width / s->rect.height;
  // A rectangle wider than the sprite's shape limits by height, otherwise by width, and the result
  // is centred. A 200 x 100 sprite in a 100 x 100 box becomes 100 x 50, moved down by 25.
  if (r.width / std::max(r.height, 1e-6f) > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::Populate(DrawList& list, const WidgetDraw& d) {
  Color c = DrawColor(d.alpha);
  if (c.a <= 0) return;
  Rect r = DrawRect(d);
  const SpritePtr& s = ActiveSprite();
  TexturePtr tex = (s && s->texture) ? s->texture : nullptr;
  Rect uv = tex ? SpriteUv(*s) : Rect{0, 0, 1, 1};
  // Marks where this image's commands begin, for the material step at the end.
  size_t before = list.Commands().size();

  if (type == ImageType::Filled) {
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
      AddRadialFill(list, r, tex, uv, f, fillOrigin, fillClockwise, c);
    } else if (fillMethod == FillMethod::Horizontal) {
      Rect part = r, puv = uv;
      part.width = r.width * f;
      puv.width = uv.width * f;
      // Filling from the right moves both origins so that the right edges stay put. A rectangle
      // from 0 to 200 filled to 0.25 shows 150..200 with the last quarter of the uv.
      if (fillOrigin == FillOrigin::Right) {
        part.x = r.xMax() - part.width;
        puv.x = uv.xMax() - puv.width;
      }
      list.AddImage(part, tex, puv, c);
    } else {
      // Every other fill method is treated as vertical, growing down from the top unless the
      // origin is Bottom.
      Rect part = r, puv = uv;
      part.height = r.height * f;
      puv.height = uv.height * f;
      if (fillOrigin == FillOrigin::Bottom) {
        part.y = r.yMax() - part.height;
        puv.y = uv.yMax() - puv.height;
      }
      list.AddImage(part, tex, puv, c);
    }
  } else if (type == ImageType::Sliced && s && tex && !(s->border == Vec4{})) {
    // Sprite borders are (left, bottom, right, top) in texture pixels.
    SliceBorder tb{s->border.x, s->border.w, s->border.z, s->border.y};
    // Converts border texture pixels to screen pixels. A border of 20 at 200 pixels per unit, with
    // multiplier 1 and scale 1.5, becomes 15.
    float k = 100.0f / std::max(1e-3f, s->pixelsPerUnit) * pixelsPerUnitMultiplier * d.scale;
    SliceBorder sb{tb.left * k, tb.top * k, tb.right * k, tb.bottom * k};
    AddNineSlice(list, r, tex, uv, tb, sb, c);
  } else if (tex) {
    list.AddImage(r, tex, uv, c);
  } else {
    list.AddRect(r, c);
  }
  // Starting at the saved count leaves commands of widgets drawn earlier in the same list
  // untouched.
  if (material)
    for (size_t i = before; i < list.Commands().size(); ++i) list.Commands()[i].material = material;
}

}  // namespace zen
