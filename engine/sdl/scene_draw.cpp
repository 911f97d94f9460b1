// World drawing, by renderer kind, in WorldDrawOrder (sorting order, then
// far to near), then the lights as additive glows:
//   [sprites]    quads, flips and nine-slicing
//   [text]       world text labels as screen text commands
//   [meshes]     sub-meshes with their materials, vertex colours, depth-sorted
//   [lines]      width and colour along the strip
//   [particles]  camera-facing quads
//   [lights]     point discs and spot cones
//   [camera]     one camera's list
#include "engine/sdl/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_order.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace zen {

namespace {

// A camera's projection to draw space with its matrices worked out once
// for a whole list (they were worked out again for every vertex): the same
// arithmetic as Camera::WorldToScreenPoint, so the same pixels.
struct View {
  explicit View(const Camera& c)
      : camera(c), orthographic(c.orthographic), nearClipPlane(c.nearClipPlane), transform(c.transform),
        worldToCamera(c.WorldToCameraMatrix()), projection(c.ProjectionMatrix()), pixels(c.PixelRect()),
        screenHeight(Engine::Get().ScreenSize().y) {}
  Vec3 Project(Vec3 world) const {
    const Vec3 view = worldToCamera.MultiplyPoint3x4(world);
    const Vec4 clip = projection.Multiply({view.x, view.y, view.z, 1});
    float w = orthographic ? 1.0f : clip.w;
    if (w == 0) w = 1e-12f;
    const Vec3 v{(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
    const Vec3 s{pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
    return {s.x, screenHeight - s.y, s.z};
  }
  Mat4 WorldToCameraMatrix() const { return worldToCamera; }
  const Camera& camera;
  bool orthographic;
  float nearClipPlane;
  const Transform& transform;
  Mat4 worldToCamera, projection;
  Rect pixels;
  float screenHeight;
};

}  // namespace

Vec3 ProjectToDrawSpace(const Camera& camera, Vec3 world) { return View(camera).Project(world); }

namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool InFront(const View& cam, const Vec3& p) { return cam.orthographic || p.z >= cam.nearClipPlane; }

// --- [sprites] ----------------------------------------------------------------

void DrawSprite(const View& cam, const SpriteRenderer& sr, DrawList& out) {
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
      Vec3 p = cam.Project(m.MultiplyPoint3x4({xs[i], ys[j], 0}));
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
  // The material goes along: a shine material's band is drawn by the backend.
  out.Commands().back().material = sr.material;
}

// --- [text] -------------------------------------------------------------------

void DrawTextLabel(const View& cam, const TextLabel& t, DrawList& out) {
  if (t.text.empty() || t.color.a <= 0) return;
  Vec3 pos = t.transform.Position();
  Vec3 p = cam.Project(pos);
  if (!InFront(cam, p)) return;
  Vec3 scale = t.transform.LossyScale();
  Vec3 up = cam.Project(pos + t.transform.Up() * (t.fontSize * std::fabs(scale.y)));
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

// --- [meshes] -----------------------------------------------------------------

// The light perspective meshes are shaded by: the scene's first lit
// directional light (its colour and intensity on the lit part), or, without
// one, a white light above the camera's left shoulder.
struct MeshLight {
  Vec3 toLight = Vec3{-0.35f, 0.6f, -0.72f}.Normalized();
  Color color = Color::White();
  float ambient = 0.55f;
  bool directional = false;
};

MeshLight SceneMeshLight() {
  MeshLight out;
  for (const Light* l : Light::AllLit()) {
    if (l->type != LightType::Directional) continue;
    out.toLight = -l->transform.Forward().Normalized();
    out.color = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
    out.ambient = 0.42f;
    out.directional = true;
    break;
  }
  return out;
}

Color LightShade(const MeshLight& light, float lambert) {
  const float k = 1 - light.ambient;
  return {light.ambient + k * lambert * light.color.r, light.ambient + k * lambert * light.color.g,
          light.ambient + k * lambert * light.color.b, 1};
}

void DrawMesh(const View& cam, const MeshRenderer& mr, DrawList& out) {
  const Mesh* mesh = mr.GetMesh();
  if (!mesh || mesh->VertexCount() == 0) return;
  Mat4 m = mr.transform.LocalToWorld();
  Mat4 view = cam.WorldToCameraMatrix();
  const auto& vs = mesh->Vertices();
  const auto& uv = mesh->Uv();
  const auto& col = mesh->Colors();
  std::vector<Vec3> world(vs.size()), screen(vs.size());
  for (size_t i = 0; i < vs.size(); ++i) {
    world[i] = m.MultiplyPoint3x4(vs[i]);
    screen[i] = cam.Project(world[i]);
  }
  // Every triangle with its sub-mesh and depth; far ones first, so a closed
  // solid (a die) shows its near faces without a depth buffer.
  struct Tri {
    int a, b, c, sub;
    float depth;
  };
  // A material may ask for back faces to be culled ("_Cull" 2: triangles
  // that run anticlockwise on screen) and for a flat, layered mesh ("_Flat"
  // 1: a card's paper, pips and back) to keep its triangle order and skip
  // the light shading.
  const MaterialPtr first = mr.MaterialFor(0);
  const bool cullBack = first && first->GetFloat("_Cull") == 2;
  const bool flat = first && first->GetFloat("_Flat") == 1;
  std::vector<Tri> tris;
  for (int s = 0; s < mesh->SubMeshCount(); ++s) {
    const auto& idx = mesh->GetTriangles(s);
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
      int a = idx[k], b = idx[k + 1], c = idx[k + 2];
      if (!InFront(cam, screen[a]) || !InFront(cam, screen[b]) || !InFront(cam, screen[c])) continue;
      if (cullBack) {
        const float turn = (screen[b].x - screen[a].x) * (screen[c].y - screen[a].y) -
                           (screen[b].y - screen[a].y) * (screen[c].x - screen[a].x);
        if (turn <= 0) continue;
      }
      float d = view.MultiplyPoint3x4((world[a] + world[b] + world[c]) * (1.0f / 3)).z;
      tris.push_back({a, b, c, s, d});
    }
  }
  if (!cam.orthographic && !flat)
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
  // Perspective scenes are 3D: faces turned from the light are darker.
  const MeshLight light = SceneMeshLight();
  const auto& normals = mesh->Normals();
  size_t i = 0;
  while (i < tris.size()) {
    int sub = tris[i].sub;
    MaterialPtr mat = mr.MaterialFor(sub);
    Color mc = mat ? mat->color : Color::White();
    std::vector<DrawVertex> verts;
    std::vector<int> idx;
    for (; i < tris.size() && tris[i].sub == sub; ++i) {
      const Tri& t = tris[i];
      Color shade = Color::White();
      if (!cam.orthographic && !flat) {
        Vec3 n = Cross(world[t.b] - world[t.a], world[t.c] - world[t.a]).Normalized();
        if (light.directional && !normals.empty()) {
          // The mesh's normals say which side is outside; the far side of
          // a face gets only the ambient part.
          Vec3 out = m.MultiplyVector(normals[t.a] + normals[t.b] + normals[t.c]);
          if (Dot(n, out) < 0) n = -n;
          shade = LightShade(light, std::max(0.0f, Dot(n, light.toLight)));
        } else {
          shade = LightShade(light, std::fabs(Dot(n, light.toLight)));
        }
      }
      for (int v : {t.a, t.b, t.c}) {
        Color c = Mul(col.empty() ? Color::White() : col[v], mc);
        c = {c.r * shade.r, c.g * shade.g, c.b * shade.b, c.a};
        idx.push_back(static_cast<int>(verts.size()));
        verts.push_back({{screen[v].x, screen[v].y}, c, uv.empty() ? Vec2{} : Vec2{uv[v].x, 1 - uv[v].y}});
      }
    }
    out.AddTriangles(mat ? mat->texture : nullptr, std::move(verts), std::move(idx), mat && mat->additive);
  }
}

// --- [lines] ------------------------------------------------------------------

void DrawLine(const View& cam, const LineRenderer& lr, DrawList& out) {
  std::vector<Vec3> strip = lr.BuildStrip();
  if (strip.size() < 4) return;
  const Material* mat = lr.material.get();
  Color mc = mat ? mat->color : Color::White();
  const size_t points = strip.size() / 2;
  std::vector<DrawVertex> verts;
  verts.reserve(strip.size());
  for (size_t i = 0; i < strip.size(); ++i) {
    Vec3 p = cam.Project(strip[i]);
    if (!InFront(cam, p)) return;
    float t = points > 1 ? static_cast<float>(i / 2) / static_cast<float>(points - 1) : 0;
    verts.push_back({{p.x, p.y}, Mul(lr.ColorAt(t), mc), {i % 2 ? 1.0f : 0.0f, t}});
  }
  std::vector<int> idx;
  for (int k = 0; k + 1 < static_cast<int>(points); ++k) {
    int l0 = 2 * k, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    idx.insert(idx.end(), {l0, r0, l1, r0, r1, l1});
  }
  out.AddTriangles(mat ? mat->texture : nullptr, std::move(verts), std::move(idx), mat && mat->additive);
}

// --- [particles] --------------------------------------------------------------

// A soft white disc: particles and glows without a picture of their own.
const TexturePtr& SoftDisc() {
  static TexturePtr disc = [] {
    const int n = 64;
    auto t = std::make_shared<Texture>();
    t->name = "soft disc";
    t->width = t->height = n;
    t->pixels.resize(n * n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = r >= 1 ? 0 : (1 - r) * (1 - r) * (1 + 2 * r);  // smooth fall-off to the rim
        t->pixels[y * n + x] = PackPremultiplied({1, 1, 1, a});
      }
    return t;
  }();
  return disc;
}

// Screen pixels per world unit at a point (the camera's up direction).
float PixelsPerUnit(const View& cam, Vec3 at, Vec3 screenAt) {
  Vec3 up = cam.Project(at + cam.transform.Up());
  return std::hypot(up.x - screenAt.x, up.y - screenAt.y);
}

void AddQuad(std::vector<DrawVertex>& verts, std::vector<int>& idx, Vec2 c, float half, float degrees, Color color,
             Rect uv) {
  float rad = degrees * kDeg2Rad, cs = std::cos(rad) * half, sn = std::sin(rad) * half;
  int base = static_cast<int>(verts.size());
  const Vec2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const Vec2 tex[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  for (int k = 0; k < 4; ++k) {
    Vec2 o{corner[k].x * cs - corner[k].y * sn, corner[k].x * sn + corner[k].y * cs};
    verts.push_back({{c.x + o.x, c.y + o.y}, color, tex[k]});
  }
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawParticles(const View& cam, const ParticleSystem& ps, DrawList& out) {
  if (ps.ParticleCount() == 0) return;
  const Material* mat = ps.material.get();
  TexturePtr tex = SoftDisc();
  Rect uv{0, 0, 1, 1};
  if (ps.sprite && ps.sprite->texture && ps.sprite->texture->width > 0) {
    tex = ps.sprite->texture;
    float w = static_cast<float>(tex->width), h = static_cast<float>(tex->height);
    const Rect& r = ps.sprite->rect;
    uv = {r.x / w, r.y / h, r.width / w, r.height / h};
  } else if (mat && mat->texture) {
    tex = mat->texture;
  }
  Color mc = mat ? mat->color : Color::White();
  std::vector<DrawVertex> verts;
  std::vector<int> idx;
  verts.reserve(ps.Particles().size() * 4);
  float ppu = -1;
  for (const Particle& p : ps.Particles()) {
    Vec3 s = cam.Project(p.position);
    if (!InFront(cam, s)) continue;
    if (ppu < 0 || !cam.orthographic) ppu = PixelsPerUnit(cam, p.position, s);
    Color c = Mul(p.color, mc);
    if (c.a <= 0) continue;
    AddQuad(verts, idx, {s.x, s.y}, p.size * ppu * 0.5f, p.rotation, c, uv);
  }
  if (!idx.empty()) out.AddTriangles(tex, std::move(verts), std::move(idx), mat && mat->additive);
}

// --- [lights] -----------------------------------------------------------------

void DrawLight(const View& cam, const Light& light, DrawList& out) {
  if (light.type == LightType::Directional) return;  // lights everything alike: nothing to show
  Vec3 pos = light.transform.Position();
  Vec3 s = cam.Project(pos);
  if (!InFront(cam, s)) return;
  float k = Clamp01(light.intensity);
  Color c{light.color.r, light.color.g, light.color.b, light.color.a * k};
  float radius = light.range * PixelsPerUnit(cam, pos, s);
  if (light.type == LightType::Point) {
    std::vector<DrawVertex> verts;
    std::vector<int> idx;
    AddQuad(verts, idx, {s.x, s.y}, radius, 0, c, {0, 0, 1, 1});
    out.AddTriangles(SoftDisc(), std::move(verts), std::move(idx), true);
    return;
  }
  // A spot: a fan from the light along its forward axis as seen on screen,
  // bright at the apex and fading to nothing at its range.
  Vec3 tip = cam.Project(pos + light.transform.Forward() * light.range);
  Vec2 dir{tip.x - s.x, tip.y - s.y};
  float len = std::hypot(dir.x, dir.y);
  if (len < 1) {
    // Pointing at the camera: its pool of light is a disc.
    std::vector<DrawVertex> verts;
    std::vector<int> idx;
    float r = radius * std::tan(light.spotAngle * 0.5f * kDeg2Rad);
    AddQuad(verts, idx, {s.x, s.y}, r, 0, c, {0, 0, 1, 1});
    out.AddTriangles(SoftDisc(), std::move(verts), std::move(idx), true);
    return;
  }
  float base = std::atan2(dir.y, dir.x), half = light.spotAngle * 0.5f * kDeg2Rad;
  const int steps = 16;
  std::vector<DrawVertex> verts{{{s.x, s.y}, c, {0.5f, 0.5f}}};
  std::vector<int> idx;
  Color edge{c.r, c.g, c.b, 0};
  for (int i = 0; i <= steps; ++i) {
    float a = base - half + 2 * half * i / steps;
    // The rim fades too, so the cone has soft sides.
    float side = 1 - std::fabs(2.0f * i / steps - 1);
    Color rim{c.r, c.g, c.b, c.a * 0.12f * side};
    verts.push_back({{s.x + std::cos(a) * len, s.y + std::sin(a) * len}, i == 0 || i == steps ? edge : rim, {0.5f, 0.5f}});
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  out.AddTriangles(nullptr, std::move(verts), std::move(idx), true);
}

}  // namespace

// --- [camera] -----------------------------------------------------------------

void BuildCameraDrawList(const Camera& camera, DrawList& out) {
  Vec2 screen = Engine::Get().ScreenSize();
  Rect px = camera.PixelRect();
  Rect top{px.x, screen.y - px.y - px.height, px.width, px.height};  // y from the top
  if (camera.clearColor) out.AddRect(top, camera.backgroundColor);
  out.PushClip(top);
  const View view(camera);
  for (Renderer* r : WorldDrawOrder(&camera)) {
    if (!r->Visible()) continue;
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) DrawSprite(view, *s, out);
    else if (auto* t = dynamic_cast<TextLabel*>(r)) DrawTextLabel(view, *t, out);
    else if (auto* m = dynamic_cast<MeshRenderer*>(r)) DrawMesh(view, *m, out);
    else if (auto* l = dynamic_cast<LineRenderer*>(r)) DrawLine(view, *l, out);
    else if (auto* p = dynamic_cast<ParticleSystem*>(r)) DrawParticles(view, *p, out);
  }
  for (Light* l : Light::AllLit()) DrawLight(view, *l, out);
  out.PopClip();
}

}  // namespace zen
