// World drawing, by renderer kind:
//   [order]    DrawOrder: sorting order, then far to near
//   [sprites]  quads, flips and nine-slicing
//   [text]     world text labels as screen text commands
#include "engine/sdl/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_label.h"

namespace zen {

Vec3 ProjectToDrawSpace(const Camera& camera, Vec3 world) {
  Vec3 s = camera.WorldToScreenPoint(world);
  return {s.x, Engine::Get().ScreenSize().y - s.y, s.z};
}

// --- [order] ------------------------------------------------------------------

std::vector<Renderer*> DrawOrder(const Camera& camera, std::vector<Renderer*> renderers) {
  std::erase_if(renderers, [](Renderer* r) { return !r->Visible(); });
  Mat4 view = camera.WorldToCameraMatrix();
  struct Keyed {
    Renderer* r;
    float depth;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(renderers.size());
  for (Renderer* r : renderers) keyed.push_back({r, view.MultiplyPoint3x4(r->WorldBounds().center).z});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.depth > b.depth;
  });
  for (size_t i = 0; i < keyed.size(); ++i) renderers[i] = keyed[i].r;
  return renderers;
}

namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool InFront(const Camera& cam, const Vec3& p) { return cam.orthographic || p.z >= cam.nearClipPlane; }

// --- [sprites] ----------------------------------------------------------------

void DrawSprite(const Camera& cam, const SpriteRenderer& sr, DrawList& out) {
  const Sprite* sp = sr.sprite.get();
  if (!sp || !sp->texture || sp->texture->width == 0) return;
  const Material* mat = sr.material.get();
  Color tint = mat ? Mul(sr.color, mat->color) : sr.color;
  if (tint.a <= 0) return;
  float tw = static_cast<float>(sp->texture->width), th = static_cast<float>(sp->texture->height);
  Rect r = sr.LocalRect();
  Mat4 m = sr.transform.LocalToWorld();

  // Grid lines in local units and in texture coordinates; nine-sliced when
  // the sprite has borders and is drawn at a size of its own.
  std::vector<float> xs{r.x, r.x + r.width}, ys{r.y, r.y + r.height};
  float u0 = sp->rect.x / tw, u1 = (sp->rect.x + sp->rect.width) / tw;
  float v0 = (sp->rect.y + sp->rect.height) / th, v1 = sp->rect.y / th;  // bottom, top
  std::vector<float> us{u0, u1}, vs{v0, v1};
  bool sliced = sr.drawSize.x > 0 && sr.drawSize.y > 0 &&
                (sp->border.x > 0 || sp->border.y > 0 || sp->border.z > 0 || sp->border.w > 0);
  if (sliced) {
    float ppu = sp->pixelsPerUnit;
    float bl = sp->border.x / ppu, bb = sp->border.y / ppu, br = sp->border.z / ppu, bt = sp->border.w / ppu;
    float fx = std::min(1.0f, r.width / std::max(1e-6f, bl + br)), fy = std::min(1.0f, r.height / std::max(1e-6f, bb + bt));
    xs = {r.x, r.x + bl * fx, r.x + r.width - br * fx, r.x + r.width};
    ys = {r.y, r.y + bb * fy, r.y + r.height - bt * fy, r.y + r.height};
    us = {u0, u0 + sp->border.x / tw, u1 - sp->border.z / tw, u1};
    vs = {v0, v0 - sp->border.y / th, v1 + sp->border.w / th, v1};
  }
  if (sr.flipX) std::reverse(us.begin(), us.end());
  if (sr.flipY) std::reverse(vs.begin(), vs.end());

  const size_t nx = xs.size(), ny = ys.size();
  std::vector<DrawVertex> verts;
  verts.reserve(nx * ny);
  for (size_t j = 0; j < ny; ++j) {
    for (size_t i = 0; i < nx; ++i) {
      Vec3 p = ProjectToDrawSpace(cam, m.MultiplyPoint3x4({xs[i], ys[j], 0}));
      if (!InFront(cam, p)) return;
      verts.push_back({{p.x, p.y}, tint, {us[i], vs[j]}});
    }
  }
  std::vector<int> idx;
  for (size_t j = 0; j + 1 < ny; ++j) {
    for (size_t i = 0; i + 1 < nx; ++i) {
      int a = static_cast<int>(j * nx + i), b = a + 1, c = a + 1 + static_cast<int>(nx), d = a + static_cast<int>(nx);
      idx.insert(idx.end(), {a, b, c, a, c, d});
    }
  }
  out.AddTriangles(sp->texture, std::move(verts), std::move(idx), mat && mat->additive);
}

// --- [text] -------------------------------------------------------------------

void DrawTextLabel(const Camera& cam, const TextLabel& t, DrawList& out) {
  if (t.text.empty() || t.color.a <= 0) return;
  Vec3 pos = t.transform.Position();
  Vec3 p = ProjectToDrawSpace(cam, pos);
  if (!InFront(cam, p)) return;
  Vec3 scale = t.transform.LossyScale();
  Vec3 up = ProjectToDrawSpace(cam, pos + t.transform.Up() * (t.fontSize * std::fabs(scale.y)));
  float px = std::hypot(up.x - p.x, up.y - p.y);
  if (px < 1) return;
  bool bold = t.font.find("Bold") != std::string::npos;
  Vec2 size = FontMetrics::Current().Measure(t.font, px, bold, t.text);
  int col = static_cast<int>(t.anchor) % 3, row = static_cast<int>(t.anchor) / 3;
  Rect r{p.x - size.x * 0.5f * col, p.y - size.y * 0.5f * row, size.x, size.y};
  DrawCommand c;
  c.text = t.text;
  c.font = t.font;
  c.fontSize = px;
  c.bold = bold;
  c.rect = r;
  c.halign = col == 0 ? HAlign::Left : (col == 1 ? HAlign::Center : HAlign::Right);
  c.valign = VAlign::Top;
  float unit = px / std::max(1e-6f, t.fontSize);  // pixels per world unit here
  if (t.shadowColor.a > 0) {
    DrawCommand s = c;
    s.color = t.shadowColor;
    s.rect.x += t.shadowOffset.x * unit;
    s.rect.y -= t.shadowOffset.y * unit;
    out.AddTextCommand(std::move(s));
  }
  c.color = t.material ? Mul(t.color, t.material->color) : t.color;
  c.outlineColor = t.outlineColor;
  c.outlineWidth = t.outlineWidth * unit;
  out.AddTextCommand(std::move(c));
}

}  // namespace

void BuildCameraDrawList(const Camera& camera, DrawList& out) {
  Vec2 screen = Engine::Get().ScreenSize();
  Rect px = camera.PixelRect();
  Rect top{px.x, screen.y - px.y - px.height, px.width, px.height};  // y from the top
  if (camera.clearColor) out.AddRect(top, camera.backgroundColor);
  out.PushClip(top);
  for (Renderer* r : DrawOrder(camera, FindObjectsOfType<Renderer>())) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) DrawSprite(camera, *s, out);
    else if (auto* t = dynamic_cast<TextLabel*>(r)) DrawTextLabel(camera, *t, out);
  }
  out.PopClip();
}

}  // namespace zen
