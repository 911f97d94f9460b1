// Sections:
//   [meshes]     the bevelled d6, the d10, the felt grid, boxes
//   [faces]      face atlases of the dice materials
//   [table]      felt, shadow
//   [screen]     title, ribbon, tap hint, win panel, buttons, skin
//   [sounds]     the rattle of a throw and the knock of a die
//   [templates]  "Prefabs/d6", "Prefabs/d10" and the materials
#include "game/minigames/dice/dice_art.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/art/art_module.h"
#include "engine/art/paint.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/minigames/dice/die.h"
#include "game/minigames/dice/die_effects.h"
#include "game/minigames/dice/dice_rules.h"

namespace zen::dice {

namespace {

// The panel, the ribbon and the lettering share these golds, so a change here shifts several
// pictures at once; the two violets fill only the inside of GoldPanel.
const Color kGoldLight = Color::FromBytes(255, 236, 150);
const Color kGold = Color::FromBytes(244, 190, 48);
const Color kGoldDark = Color::FromBytes(150, 92, 6);
const Color kVioletTop = Color::FromBytes(74, 28, 128);
const Color kVioletBottom = Color::FromBytes(22, 6, 50);

// --- [meshes] ---------------------------------------------------------------

// The uv rectangle of atlas cell `k` (cols x rows, cell 0 at the top left).
// Mesh uvs count v from the bottom of the picture.
Rect Cell(int k, int cols, int rows) {
  // Cell 5 of a 4 x 2 atlas gives c = 1 and r = 1, so x = 0.25, y = 1 - 2 * 0.5 = 0, w = 0.25 and
  // h = 0.5: second column, bottom row. The painters place cell k with the same k % cols and k /
  // cols, so both must change together.
  const float w = 1.0f / cols, h = 1.0f / rows;
  const int c = k % cols, r = k / cols;
  return {c * w, 1 - (r + 1) * h, w, h};
}

// Collects a mesh in four parallel vertex lists and one index list. Add pushes to all four lists,
// so they stay equally long, and returns the index that the triangles use. Vertices are never
// merged: where two faces meet, each adds its own copy with its own normal, which keeps the
// shading flat.
struct MeshBuilder {
  std::vector<Vec3> v, n;
  std::vector<Vec2> uv;
  std::vector<Color> col;
  std::vector<int> tris;
  int Add(Vec3 p, Vec3 normal, Vec2 t, Color c = Color::White()) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    col.push_back(c);
    return static_cast<int>(v.size()) - 1;
  }
  // The corners must be given in order round the rim: the quad is cut along a-c into a, b, c and
  // a, c, d, and a crossed order would fold it.
  void Quad(int a, int b, int c, int d) { tris.insert(tris.end(), {a, b, c, a, c, d}); }
  MeshPtr Build(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUv(uv);
    m->SetColors(col);
    m->SetTriangles(tris);
    return m;
  }
};

}  // namespace

MeshPtr MakeD6Mesh() {
  constexpr float kBevel = 0.075f, h = 0.5f - kBevel;
  MeshBuilder b;
  // Faces: each is split 3 x 3 so the pictures keep their shape in perspective.
  for (int side = 1; side <= 6; ++side) {
    // The face's direction comes from the same table of side vectors that names the sides, so
    // picture and side number agree. The layout below needs these to be unit vectors along the
    // axes.
    const Vec3 n = D6HitVector(side);
    // Any axis not parallel to n will do; for the up and down faces y would be parallel to it, and
    // the cross product would collapse to zero.
    const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 w = Cross(n, u);
    // Side s shows atlas cell s - 1, the cell where PaintD6Atlas draws s pips.
    const Rect c = Cell(side - 1, 4, 2);
    // The start index is taken before this face adds its 16 vertices, so the index sums below stay
    // within this face.
    const int steps = 3, base = static_cast<int>(b.v.size());
    for (int j = 0; j <= steps; ++j)
      for (int i = 0; i <= steps; ++i) {
        // Both run from -1 to 1; with three steps the values are -1, -1/3, 1/3 and 1, which the uv
        // formula turns into 0, 1/3, 2/3 and 1 of the cell.
        const float a = -1 + 2.0f * i / steps, e = -1 + 2.0f * j / steps;
        b.Add(n * 0.5f + u * (a * h) + w * (e * h), n,
              {c.x + c.width * (0.5f + 0.5f * a), c.y + c.height * (0.5f + 0.5f * e)});
      }
    for (int j = 0; j < steps; ++j)
      for (int i = 0; i < steps; ++i) {
        const int k = base + j * (steps + 1) + i;
        // Goes along u first and then along w. As w = n x u, u x w gives n again, so all six faces
        // wind the same way relative to their normals.
        b.Quad(k, k + 1, k + steps + 2, k + steps + 1);
      }
  }
  // Bevels and corners take the plain body colour of cell 6.
  const Rect body = Cell(6, 4, 2);
  // One uv for all bevel vertices gives them a single flat colour. It is the middle of the cell,
  // (0.625, 0.25), so filtering does not draw in the neighbouring cells.
  const Vec2 plain{body.x + body.width * 0.5f, body.y + body.height * 0.5f};
  // A vector with s on axis i and zero on the other two; it relies on Vec3 starting out as zero.
  auto axis = [](int i, float s) { Vec3 e; (i == 0 ? e.x : i == 1 ? e.y : e.z) = s; return e; };
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      // The axis the edge runs along. The three axis numbers add up to 3, so i = 0 and j = 2 leave
      // k = 1. Three pairs with four sign choices make the twelve edges.
      const int k = 3 - i - j;
      for (float si : {-1.0f, 1.0f})
        for (float sj : {-1.0f, 1.0f}) {
          // Halfway between the two faces, so the strip catches the light at 45 degrees.
          const Vec3 normal = (axis(i, si) + axis(j, sj)).Normalized();
          auto p = [&](float a, float bb, float c) { return axis(i, a) + axis(j, bb) + axis(k, c); };
          // The a points lie on the rim of face i and the b points on the rim of face j, for
          // instance (0.5, 0.425) and (0.425, 0.5), so no gap opens between strip and faces.
          const int a0 = b.Add(p(si * 0.5f, sj * h, -h), normal, plain);
          const int a1 = b.Add(p(si * 0.5f, sj * h, h), normal, plain);
          const int b1 = b.Add(p(si * h, sj * 0.5f, h), normal, plain);
          const int b0 = b.Add(p(si * h, sj * 0.5f, -h), normal, plain);
          b.Quad(a0, a1, b1, b0);
        }
    }
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const Vec3 normal = Vec3{sx, sy, sz}.Normalized();
        // Each of the three points is the corner of one neighbouring face, and together they close
        // the hole left where three strips meet.
        const int a = b.Add({sx * 0.5f, sy * h, sz * h}, normal, plain);
        const int c = b.Add({sx * h, sy * 0.5f, sz * h}, normal, plain);
        const int d = b.Add({sx * h, sy * h, sz * 0.5f}, normal, plain);
        b.tris.insert(b.tris.end(), {a, c, d});
      }
  return b.Build("d6");
}

MeshPtr MakeD10Mesh() {
  // Kite planes at 45 degrees to the poles: with the poles at z = +-0.5 the
  // belt of zigzag vertices lies at radius r and heights +-z0.
  const float scale = 0.5f;
  // These values make each kite flat. With scale 0.5, r is about 0.5528 and z0 about 0.0528, and
  // on an upper kite the distance along its direction plus z is 0.5 at every corner: 0 + 0.5 at
  // the pole, r * cos 36 + z0 at the sides, r - z0 at the tip. Changing r or z0 alone would bend
  // the kites.
  const float r = 2.0f / (1 + std::cos(36 * kDeg2Rad)) * scale, z0 = r * (1 - std::cos(36 * kDeg2Rad)) / 2;
  const Vec3 top{0, 0, scale}, bottom{0, 0, -scale};
  auto belt = [&](float degrees, float z) {
    return Vec3{r * std::cos(degrees * kDeg2Rad), r * std::sin(degrees * kDeg2Rad), z};
  };
  MeshBuilder b;
  for (int f = 0; f < 10; ++f) {
    const bool upper = f % 2 == 0;
    // Upper kites face 90 - 72 k degrees, lower ones 36 degrees further on.
    const float phi = 90 - 72.0f * (f / 2) + (upper ? 0 : -36);
    const Vec3 pole = upper ? top : bottom;
    // For f = 0, phi is 90: the sides lie at 126 and 54 degrees at +z0 and the tip at 90 degrees
    // at -z0. For f = 1, phi is 54, so its tip falls on the first kite's right corner and its left
    // corner on the first kite's tip. This is how the two halves interlock.
    const Vec3 left = belt(phi + 36, upper ? z0 : -z0), right = belt(phi - 36, upper ? z0 : -z0);
    const Vec3 tip = belt(phi, upper ? -z0 : z0);
    const Vec3 normal = Vec3{std::cos(phi * kDeg2Rad), std::sin(phi * kDeg2Rad), upper ? 1.0f : -1.0f}.Normalized();
    // The side whose table vector lies closest to this kite's direction.
    int side = 1;
    // Lower than any dot product of two unit vectors, so the first side is always taken; on a tie
    // the lower side number stays.
    float best = -2;
    for (int s = 1; s <= 10; ++s) {
      const float d = Dot(D10HitVector(s).Normalized(), normal);
      if (d > best) {
        best = d;
        side = s;
      }
    }
    // The number is chosen by direction and not by f, so the painted figure follows the
    // D10HitVector table even if its order changes.
    const Rect c = Cell(side - 1, 5, 2);
    // Maps 0..1 within the cell to atlas uvs. The corner values below stop short of 0 and 1, which
    // keeps the kite off the neighbouring numbers; the pole is at the top of the figure.
    auto at = [&](float u, float v) { return Vec2{c.x + c.width * u, c.y + c.height * v}; };
    const int p = b.Add(pole, normal, at(0.5f, 0.96f));
    const int l = b.Add(left, normal, at(0.06f, 0.40f));
    const int t = b.Add(tip, normal, at(0.5f, 0.04f));
    const int q = b.Add(right, normal, at(0.94f, 0.40f));
    b.Quad(p, l, t, q);
  }
  return b.Build("d10");
}

// A flat grid in the xz plane, centred on the origin and facing up; size.y is its depth along z.
// Both counts must be at least 1, since they are divisors. A width of 10 in two columns puts
// vertices at x = -5, 0 and 5.
MeshPtr MakeGridMesh(Vec2 size, int cols, int rows) {
  MeshBuilder b;
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      const float u = static_cast<float>(i) / cols, v = static_cast<float>(j) / rows;
      b.Add({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vec3::Up(), {u, v});
    }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const int k = j * (cols + 1) + i;
      // Steps along z before x, because z x x points up; the reverse order would wind the grid
      // against its normal.
      b.Quad(k, k + cols + 1, k + cols + 2, k + 1);
    }
  return b.Build("grid");
}

// A plain box coloured by its vertices alone, with all uvs at zero. The front colour goes on both
// z faces, and the underside takes the side colour.
MeshPtr MakeBoxMesh(Vec3 size, Color top, Color side, Color front) {
  MeshBuilder b;
  const Vec3 hs = size * 0.5f;
  const Vec3 normals[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 w = Cross(n, u);
    const Color c = n.y > 0.5f ? top : (std::fabs(n.z) > 0.5f ? front : side);
    int k[4], i = 0;
    for (auto [a, e] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
      // First a corner of the cube from -1 to 1, then stretched by the half sizes: for size (4, 2,
      // 6) the first corner of the top is (-1, 1, 1) and becomes (-2, 1, 3).
      const Vec3 p = n + u * static_cast<float>(a) + w * static_cast<float>(e);
      k[i++] = b.Add(Scale(p, hs), n, {0, 0}, c);
    }
    b.Quad(k[0], k[1], k[2], k[3]);
  }
  return b.Build("box");
}

MeshPtr MakeBevelBox(Vec3 size, float bevel, Color top, Color side) {
  MeshBuilder b;
  const float hs[3] = {size.x / 2, size.y / 2, size.z / 2};
  // How far each flat face reaches before its bevel starts. The bevel must be less than half the
  // shortest side, or these turn negative and the faces fold over.
  const float in[3] = {hs[0] - bevel, hs[1] - bevel, hs[2] - bevel};
  auto axis = [](int i, float v) {
    Vec3 e;
    (i == 0 ? e.x : i == 1 ? e.y : e.z) = v;
    return e;
  };
  // Only points at the very top height get the top colour; the small tolerance absorbs float
  // rounding.
  auto colour = [&](Vec3 p) { return p.y > hs[1] - 1e-4f ? top : side; };
  auto add = [&](Vec3 p, Vec3 n) { return b.Add(p, n, {0, 0}, colour(p)); };
  // Long faces are cut into pieces a few units long: slivers dozens of
  // units long leave gaps between them when drawn.
  auto grid = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n) {
    // A 10 unit edge gives ceil(3.33) = 4 pieces of 2.5 units. The minimum of 1 keeps a very short
    // or zero edge from causing a division by zero below. Only p0-p1 and p0-p3 are measured, so
    // opposite edges should be equally long.
    const int cu = std::max(1, static_cast<int>(std::ceil((p1 - p0).Length() / 3)));
    const int cv = std::max(1, static_cast<int>(std::ceil((p3 - p0).Length() / 3)));
    const int base = static_cast<int>(b.v.size());
    for (int j = 0; j <= cv; ++j)
      for (int i = 0; i <= cu; ++i) {
        const float u = static_cast<float>(i) / cu, v = static_cast<float>(j) / cv;
        // One point on each of two opposite edges at the same u; the line between them is then
        // divided by v.
        const Vec3 a = p0 + (p1 - p0) * u, c = p3 + (p2 - p3) * u;
        const Vec3 p = a + (c - a) * v;
        // Colour by the corners' rows, so the bevels shade between top and side.
        const Color ca = colour(p0), cb = colour(p3);
        b.Add(p, n, {0, 0}, {ca.r + (cb.r - ca.r) * v, ca.g + (cb.g - ca.g) * v, ca.b + (cb.b - ca.b) * v, 1});
      }
    for (int j = 0; j < cv; ++j)
      for (int i = 0; i < cu; ++i) {
        const int k = base + j * (cu + 1) + i;
        b.Quad(k, k + 1, k + cu + 2, k + cu + 1);
      }
  };
  // Faces.
  for (int i = 0; i < 3; ++i)
    for (float s : {-1.0f, 1.0f}) {
      // The two other axes in cyclic order, which span the face; for i = 2 they are 0 and 1.
      const int j = (i + 1) % 3, k = (i + 2) % 3;
      const Vec3 n = axis(i, s);
      Vec3 q[4];
      int c = 0;
      for (auto [a, e] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
        q[c++] = axis(i, s * hs[i]) + axis(j, a * in[j]) + axis(k, e * in[k]);
      grid(q[0], q[1], q[2], q[3], n);
    }
  // Edges between two faces, then the corner triangles.
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      const int k = 3 - i - j;
      for (float si : {-1.0f, 1.0f})
        for (float sj : {-1.0f, 1.0f}) {
          const Vec3 n = (axis(i, si) + axis(j, sj)).Normalized();
          // The a points are on face i and the b points on face j, each pair running the length of
          // the edge.
          const Vec3 a0 = axis(i, si * hs[i]) + axis(j, sj * in[j]) + axis(k, -in[k]);
          const Vec3 a1 = axis(i, si * hs[i]) + axis(j, sj * in[j]) + axis(k, in[k]);
          const Vec3 b1 = axis(i, si * in[i]) + axis(j, sj * hs[j]) + axis(k, in[k]);
          const Vec3 b0 = axis(i, si * in[i]) + axis(j, sj * hs[j]) + axis(k, -in[k]);
          // The long way is p0-p1 and the narrow way across the bevel is p0-p3. This order
          // matters: grid blends colours from p0 to p3, so a top bevel fades across its width.
          grid(a0, a1, b1, b0, n);
        }
    }
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const Vec3 n = Vec3{sx, sy, sz}.Normalized();
        // These vertices are coloured one by one through add: on an upper corner only the second
        // point reaches full height and takes the top colour, and the triangle blends down from
        // it.
        const int a = add({sx * hs[0], sy * in[1], sz * in[2]}, n);
        const int c = add({sx * in[0], sy * hs[1], sz * in[2]}, n);
        const int d = add({sx * in[0], sy * in[1], sz * hs[2]}, n);
        b.tris.insert(b.tris.end(), {a, c, d});
      }
  return b.Build("bevel box");
}

namespace {

// --- [faces] ----------------------------------------------------------------

struct DieLook {
  // The body colour is for the middle of a face and bodyEdge for its rim and the d6 bevels. pipOne
  // colours the single pip of the one; the d10 writes its figures in pip and does not use pipOne.
  Color body, bodyEdge, pip, pipOne;
};

// Pip centres on a 128 px face for 1 .. 6.
const std::vector<std::vector<std::pair<double, double>>>& PipLayout() {
  // Row k holds the k + 1 pips of side k + 1, with y counted downwards as cairo does. Only rows 0
  // to 5 exist, so callers must keep k below 6.
  static const std::vector<std::vector<std::pair<double, double>>> kLayout = {
      {{64, 64}},
      {{36, 36}, {92, 92}},
      {{34, 34}, {64, 64}, {94, 94}},
      {{36, 36}, {92, 36}, {36, 92}, {92, 92}},
      {{34, 34}, {94, 34}, {64, 64}, {34, 94}, {94, 94}},
      {{38, 32}, {90, 32}, {38, 64}, {90, 64}, {38, 96}, {90, 96}}};
  return kLayout;
}

// Fills a 512 x 256 picture as 4 x 2 cells of 128 px. The last two cells carry no pips and stay in
// the plain edge colour; the bevels of MakeD6Mesh sample cell 6.
void PaintD6Atlas(cairo_t* cr, const DieLook& look) {
  for (int k = 0; k < 8; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 128.0 * (k % 4), 128.0 * (k / 4));
    cairo_rectangle(cr, 0, 0, 128, 128);
    SetSourceColor(cr, look.bodyEdge);
    cairo_fill(cr);
    if (k < 6) {
      // A gently lit face, brighter towards the middle.
      cairo_rectangle(cr, 0, 0, 128, 128);
      FillWith(cr, RadialGradient(52, 46, 6, 96, {{0, look.body}, {1, look.bodyEdge}}));
      for (auto [x, y] : PipLayout()[static_cast<size_t>(k)]) {
        const double r = k == 0 ? 17 : 11.5;
        // Drilled pips: a dark rim and a soft inner sheen.
        cairo_arc(cr, x, y + 1.2, r + 1.2, 0, 2 * kPi);
        // This disc is pale and half transparent. Its top is level with the pip's, but it reaches
        // 2.4 px lower, so what stays visible is a light crescent under the pip, like a lit lower
        // lip.
        SetSourceColor(cr, {1, 1, 1, 0.55f});
        cairo_fill(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        const Color c = k == 0 ? look.pipOne : look.pip;
        // The brighter centre is towards the lower right, and the dark spot that follows is at the
        // upper left; together they make the pip look hollow.
        FillWith(cr, RadialGradient(x + r * 0.3, y + r * 0.35, r * 0.1, r * 1.1,
                                    {{0, Color(c.r * 1.15f, c.g * 1.15f, c.b * 1.15f, 1)}, {1, c}}));
        cairo_arc(cr, x - r * 0.25, y - r * 0.3, r * 0.5, 0, 2 * kPi);
        SetSourceColor(cr, {0, 0, 0, 0.18f});
        cairo_fill(cr);
      }
    } else {
      cairo_rectangle(cr, 0, 0, 128, 128);
      SetSourceColor(cr, look.bodyEdge);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

// The layout is 5 x 2 cells of 128 px, so the picture must be 640 x 256 and match the Cell call in
// MakeD10Mesh. Cell k carries k + 1, which makes the last one "10".
void PaintD10Atlas(cairo_t* cr, const DieLook& look) {
  for (int k = 0; k < 10; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 128.0 * (k % 5), 128.0 * (k / 5));
    cairo_rectangle(cr, 0, 0, 128, 128);
    FillWith(cr, RadialGradient(64, 60, 8, 90, {{0, look.body}, {1, look.bodyEdge}}));
    TextStyle s;
    s.size = 46;
    s.color = look.pip;
    const std::string n = std::to_string(k + 1);
    DrawCenteredText(cr, n, 64, 70, s);
    if (k + 1 == 6 || k + 1 == 9) {  // so 6 and 9 can be told apart
      cairo_rectangle(cr, 48, 96, 32, 5);
      SetSourceColor(cr, look.pip);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

// --- [table] ----------------------------------------------------------------

void PaintFelt(cairo_t* cr) {
  // Must equal the size given to AddPainted for the felt, as the whole layout is measured from it.
  const double w = 512, h = 800;
  cairo_rectangle(cr, 0, 0, w, h);
  FillWith(cr, RadialGradient(w / 2, h * 0.52, 40, 560,
                              {{0, Color::FromBytes(22, 150, 96)}, {0.6, Color::FromBytes(10, 104, 66)},
                               {1, Color::FromBytes(4, 56, 38)}}));
  // Fibres: a fixed scatter of faint light and dark flecks.
  uint32_t seed = 12345;
  // A small generator that relies on unsigned wraparound. It drops the low 8 bits, the least
  // random ones, and divides the other 24 by 2 to the 24th, so results lie from 0 up to but not
  // including 1. The fixed seed gives the same felt every run.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / 16777216.0;
  };
  for (int i = 0; i < 9000; ++i) {
    // The three calls run from left to right and a fourth picks light or dark; adding, removing or
    // reordering calls moves every later fleck.
    const double x = next() * w, y = next() * h, l = 1 + next() * 2.5;
    const bool light = next() < 0.5;
    SetSourceColor(cr, light ? Color(1, 1, 1, 0.045f) : Color(0, 0, 0, 0.07f));
    cairo_rectangle(cr, x, y, l, 1);
    cairo_fill(cr);
  }
  // The printed layout: a gold double line, the house name and the pay.
  cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.55);
  cairo_set_line_width(cr, 3);
  RoundedRectPath(cr, 26, 26, w - 52, h - 52, 40);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  RoundedRectPath(cr, 36, 36, w - 72, h - 72, 32);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.5);
  cairo_scale(cr, 1, 0.62);
  cairo_arc(cr, 0, 0, 170, 0, 2 * kPi);
  // Restoring before the stroke keeps the squashed path, an ellipse of 170 by about 105 px, but
  // returns to an unscaled pen, so the line is equally thick all round.
  cairo_restore(cr);
  cairo_set_line_width(cr, 2);
  SetSourceColor(cr, {1, 0.86f, 0.4f, 0.35f});
  cairo_stroke(cr);
  TextStyle name;
  name.family = "DejaVu Serif";
  name.size = 50;
  name.color = Color(1, 0.88f, 0.45f, 0.42f);
  DrawCenteredText(cr, "ZENVARRA", w / 2, h * 0.46, name);
  TextStyle pay;
  pay.size = 22;
  pay.color = Color(1, 0.9f, 0.55f, 0.4f);
  DrawCenteredText(cr, "TWO DICE  \u00B7  1000 \u00D7 THE TOTAL", w / 2, h * 0.55, pay);
  // Two faint pips-of-seven marks near the ends.
  TextStyle seven;
  seven.size = 64;
  seven.family = "DejaVu Serif";
  seven.color = Color(1, 0.88f, 0.45f, 0.16f);
  DrawCenteredText(cr, "7", w / 2, h * 0.16, seven);
  DrawCenteredText(cr, "7", w / 2, h * 0.84, seven);
}

// The room's carpet: deep violet in a pool of light around the table.
void PaintFloor(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 256, 320);
  FillWith(cr, RadialGradient(128, 160, 10, 190,
                              {{0, Color::FromBytes(96, 40, 130)}, {0.45, Color::FromBytes(52, 18, 78)},
                               {1, Color::FromBytes(16, 4, 28)}}));
  // A faint diamond weave.
  cairo_set_line_width(cr, 1);
  SetSourceColor(cr, {1, 0.85f, 0.5f, 0.05f});
  // Each step adds two 45 degree lines that cross. Starting at -320 lets the lines that lean in
  // from the left reach the bottom left corner.
  for (int i = -320; i < 576; i += 16) {
    cairo_move_to(cr, i, 0);
    cairo_line_to(cr, i + 320, 320);
    cairo_move_to(cr, i + 320, 0);
    cairo_line_to(cr, i, 320);
  }
  // One stroke for the whole path: crossings are covered once, where separate strokes would leave
  // brighter dots.
  cairo_stroke(cr);
}

void PaintShadow(cairo_t* cr) {
  // A soft square blot: many widening rounded squares, darkest in the middle.
  const int steps = 14;
  for (int i = steps; i >= 1; --i) {
    // The largest square has g = 40 and is 48 + 80 = 128 px wide, just the picture's width. In the
    // middle all 14 layers overlap, for an opacity of 1 - 0.89^14, about 0.8, against 0.11 at the
    // rim.
    const double g = 40.0 * i / steps;
    RoundedRectPath(cr, 64 - 24 - g, 64 - 24 - g, 48 + 2 * g, 48 + 2 * g, 10 + g);
    SetSourceColor(cr, {0, 0, 0, 0.11f});
    cairo_fill(cr);
  }
}

// --- [screen] ---------------------------------------------------------------

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, float alpha) {
  // The layers add up to slightly less than alpha, since each covers part of those below: 0.55
  // gives about 0.44 in the middle. The blur reaches `spread` px outside the rectangle, so callers
  // leave that much room or it is cut off.
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    const double g = spread * i / steps;
    RoundedRectPath(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    SetSourceColor(cr, {0, 0, 0, alpha / steps});
    cairo_fill(cr);
  }
}

void GoldPanel(cairo_t* cr, double w, double h, double radius, double rim) {
  SoftShadow(cr, 6, 9, w - 12, h - 14, radius, 5, 0.55f);
  RoundedRectPath(cr, 5, 4, w - 10, h - 12, radius);
  FillWith(cr, LinearGradient(0, 4, 0, h - 8, {{0, kGoldLight}, {0.45, kGold}, {1, kGoldDark}}));
  const double in = 5 + rim;
  // The inner radius is smaller by the rim's width, so the gold band stays equally wide round the
  // corners; radius must be larger than rim + 4 for this and the gloss.
  RoundedRectPath(cr, in, 4 + rim, w - 2 * in, h - 12 - 2 * rim, radius - rim);
  FillWith(cr, LinearGradient(0, 4 + rim, 0, h - 8 - rim, {{0, kVioletTop}, {1, kVioletBottom}}), true);
  cairo_set_line_width(cr, 1.5);
  // This thin line needs the path of the violet fill, which is why that fill passes true.
  SetSourceColor(cr, {1, 1, 1, 0.14f});
  cairo_stroke(cr);
  RoundedRectPath(cr, in + 6, 4 + rim + 4, w - 2 * in - 12, std::min(50.0, h * 0.22), radius - rim - 4);
  FillWith(cr, LinearGradient(0, 4 + rim, 0, 4 + rim + 50, {{0, {1, 1, 1, 0.10f}}, {1, {1, 1, 1, 0}}}));
}

TextStyle GoldTitle(double size) {
  TextStyle s;
  s.size = size;
  s.color = kGoldLight;
  s.outline = Color::FromBytes(60, 12, 70);
  s.outlineWidth = size * 0.09;
  return s;
}

// Text filled with a vertical gold gradient over a dark outline.
void GoldText(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Centres the text by its advance width, and by the font's ascent and descent instead of the
  // letters' own height, so lines with different letters sit at the same level.
  const double x = cx - ext.x_advance / 2, y = cy + (fe.ascent - fe.descent) / 2;
  cairo_move_to(cr, x + 2, y + 4);
  cairo_text_path(cr, text.c_str());
  SetSourceColor(cr, {0, 0, 0, 0.45f});
  cairo_fill(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  SetSourceColor(cr, Color::FromBytes(60, 12, 70));
  // The stroke is centred on the letter's edge, and the gold fill afterwards covers its inner
  // half. At size 58 it is 9.28 px wide, of which 4.64 px show. Filling first would thin the
  // letters.
  cairo_set_line_width(cr, size * 0.16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  FillWith(cr, LinearGradient(0, y - size * 0.8, 0, y,
                              {{0, Color::FromBytes(255, 250, 210)}, {0.5, kGold}, {1, Color::FromBytes(200, 110, 10)}}));
  cairo_restore(cr);
}

void PaintTitle(cairo_t* cr) {
  GoldText(cr, "LUCKY DICE", 220, 50, 58);
  TextStyle s = GoldTitle(19);
  s.color = Color::FromBytes(255, 245, 220);
  DrawCenteredText(cr, "WIN 1000 COINS \u00D7 THE TOTAL", 220, 104, s);
}

void PaintRibbon(cairo_t* cr) {
  const double w = 360, h = 84;
  SoftShadow(cr, 8, 10, w - 16, h - 18, 22, 6, 0.5f);
  RoundedRectPath(cr, 6, 6, w - 12, h - 14, 24);
  FillWith(cr, LinearGradient(0, 6, 0, h - 8, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}}));
  RoundedRectPath(cr, 10, 10, w - 20, h - 22, 20);
  FillWith(cr, LinearGradient(0, 10, 0, h - 12, {{0, Color(0.33f, 0.1f, 0.5f, 0.93f)}, {1, Color(0.1f, 0.02f, 0.22f, 0.93f)}}));
  TextStyle s = GoldTitle(22);
  DrawCenteredText(cr, "TAP THE TABLE TO THROW", w / 2, h / 2 - 5, s);
}

void PaintTapHint(cairo_t* cr) {
  // Rings where the finger lands, and the words under them.
  for (int i = 0; i < 3; ++i) {
    // Radii 14, 25 and 36, each ring fainter and thinner than the one inside it, like a ripple
    // dying out.
    cairo_arc(cr, 90, 44, 14 + i * 11, 0, 2 * kPi);
    SetSourceColor(cr, {1, 0.92f, 0.6f, 0.75f - i * 0.22f});
    cairo_set_line_width(cr, 3.5 - i);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 90, 44, 8, 0, 2 * kPi);
  SetSourceColor(cr, {1, 0.95f, 0.75f, 0.95f});
  cairo_fill(cr);
  TextStyle s = GoldTitle(22);
  s.color = Color::White();
  DrawCenteredText(cr, "TAP HERE", 90, 100, s);
}

void PaintWinPanel(cairo_t* cr) { GoldPanel(cr, 440, 200, 26, 6); }

void PaintButton(cairo_t* cr, double w, double h, Color top, Color bottom, bool down) {
  // With h = 72 the radius is 32, half of the 64 px high outer shape, so the ends are full half
  // circles. A pressed button moves down 3 px and its shadow is halved.
  const double r = h / 2 - 4, dy = down ? 3 : 0;
  SoftShadow(cr, 4, 7, w - 8, h - 10, r, 3, down ? 0.25f : 0.5f);
  RoundedRectPath(cr, 3, 3 + dy, w - 6, h - 8, r);
  FillWith(cr, LinearGradient(0, 3, 0, h - 5, {{0, {1, 1, 1, 0.95f}}, {1, Color(bottom.r * 0.7f, bottom.g * 0.7f, bottom.b * 0.7f, 1)}}));
  RoundedRectPath(cr, 6, 6 + dy, w - 12, h - 14, r - 3);
  FillWith(cr, LinearGradient(0, 6, 0, h - 8, {{0, top}, {1, bottom}}));
  RoundedRectPath(cr, 12, 8 + dy, w - 24, (h - 14) * 0.45, r - 6);
  FillWith(cr, LinearGradient(0, 8, 0, 8 + (h - 14) * 0.45, {{0, {1, 1, 1, 0.55f}}, {1, {1, 1, 1, 0.05f}}}));
}

// --- [sounds] ---------------------------------------------------------------

AudioClipPtr Synth(std::string name, float seconds, const std::function<float(float)>& wave) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = 44100;
  clip->channels = 1;
  // Half a second gives 22050 samples. The wave is called with the time in seconds and its result
  // is limited to -1..1, since overlapping knocks can add up to more.
  const size_t n = static_cast<size_t>(seconds * 44100.0f);
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i)
    clip->samples[i] = std::clamp(wave(static_cast<float>(i) / 44100.0f), -1.0f, 1.0f);
  return clip;
}

float Noise(uint32_t i) {
  // A hash of the index with no stored state: the same i always gives the same value, so the
  // sounds are identical each time they are made. The 16 bits kept, 0 to 65535, map to -1..1.
  uint32_t k = i * 2654435761u;
  k ^= k >> 13;
  k *= 0x5bd1e995u;
  return static_cast<float>((k >> 8) & 0xffff) / 32767.5f - 1.0f;
}

// One knock: a short resonant click of bone on wood.
float Knock(float t, float pitch) {
  // DiceRoll asks for every knock at every moment, also before it starts. Without this the
  // envelope would grow for negative times and the cast to unsigned below would be undefined.
  if (t < 0) return 0;
  // Falls to about 1 % after 0.05 s, so a knock has died away well before either clip ends.
  const float env = std::exp(-t * 90);
  const float body = std::sin(2 * kPi * 820 * pitch * t) * 0.6f + std::sin(2 * kPi * 1930 * pitch * t) * 0.3f;
  // The pitch shifts the start of the noise, so knocks of different pitch do not share the same
  // crackle.
  return env * (body + Noise(static_cast<uint32_t>(t * 44100) + static_cast<uint32_t>(pitch * 1000)) * 0.5f);
}

AudioClipPtr DiceClack() {
  return Synth("dice_clack", 0.12f, [](float t) { return Knock(t, 1.0f) * 0.8f; });
}

// Dice shaken in the hand, then let go: a burst of knocks.
AudioClipPtr DiceRoll() {
  static const float kHits[] = {0.00f, 0.045f, 0.07f, 0.12f, 0.15f, 0.21f, 0.235f, 0.29f, 0.33f, 0.36f};
  return Synth("dice_roll", 0.5f, [](float t) {
    float s = 0;
    int i = 0;
    // The counter restarts for each sample, so each knock keeps its own pitch throughout; the
    // pitches cycle through 0.85, 0.92, 0.99 and 1.06.
    for (float at : kHits) s += Knock(t - at, 0.85f + 0.07f * static_cast<float>(i++ % 4)) * 0.45f;
    // The whoosh of the throw under the knocks.
    const float swell = std::exp(-std::pow((t - 0.38f) / 0.08f, 2.0f));
    // The swell peaks at 0.38 s, just after the last knock starts, and is down to about 37 % at
    // 0.08 s to either side.
    return s + Noise(static_cast<uint32_t>(t * 44100) + 77) * 0.12f * swell;
  });
}

}  // namespace

// --- [templates] ------------------------------------------------------------

namespace {

// What the templates and the scene share, kept with the engine that made
// it (two engines never share one).
struct Installed {
  MeshPtr d6, d10;
  TexturePtr shadow;
  AudioClipPtr clack;
  GUISkinPtr skin;
};

// Looks in the current engine, while InstallDiceArt fills the record of the engine it is given.
// Dice can be built only after that call and with the same engine current; before it the meshes
// are null.
Installed& Parts() { return Engine::Get().State<Installed>(); }

void BuildDie(GameObject& root, bool d10) {
  Installed& p = Parts();
  root.AddComponent<MeshFilter>()->mesh = d10 ? p.d10 : p.d6;
  auto* r = root.AddComponent<MeshRenderer>();
  const std::string mat = d10 ? "Materials/d10/d10-white" : "Materials/d6/d6-white-dots";
  // Without this material in the registry the renderer is left as it was made.
  if (Resources::Registry().Has(mat)) r->material = Resources::Load<Material>(mat);
  if (d10) {
    auto* c = root.AddComponent<MeshCollider>();
    c->convex = true;
    // The collider takes the drawn mesh's own points, so the die rests on exactly the kites that
    // are seen.
    c->SetMesh(p.d10->Vertices(), p.d10->AllTriangles());
    c->friction = 0.12f;
    c->bounciness = 0.3f;
  } else {
    auto* c = root.AddComponent<BoxCollider>();
    // The full cube without bevels, so it reaches a little past the drawn edges and corners.
    c->size = Vec3{1, 1, 1};
    c->friction = 0.12f;
    c->bounciness = 0.3f;
  }
  root.AddComponentWith<Rigidbody>([](Rigidbody& rb) {
    // Heavy enough that the throw's impulse of 90..160 sends it across the
    // table rather than through the roof; free to spin as a real die does.
    rb.mass = 3;
    rb.drag = 0.15f;
    rb.angularDrag = 0.7f;
    rb.maxAngularVelocity = 24;
  });
  if (d10) root.AddComponent<Die_d10>();
  else root.AddComponent<Die_d6>();
  root.AddComponentWith<DieShadow>([&](DieShadow& s) { s.texture = p.shadow; });
  root.AddComponent<AudioSource>();
  root.AddComponentWith<DieClack>([&](DieClack& c) { c.clip = p.clack; });
}

}  // namespace

// Empty until InstallDiceArt has run for the current engine.
GUISkinPtr DiceSkin() { return Parts().skin; }

// Takes the last part of the path, such as "ribbon" for "art/dice/ribbon". An unknown name gives
// null, which callers must check for.
SpritePtr DiceSprite(const char* name) {
  const std::string path = std::string("art/dice/") + name;
  return Resources::Registry().Has(path) ? Resources::Load<Sprite>(path) : nullptr;
}

void InstallDiceArt(Engine& engine) {
  ArtLibrary& art = ArtModule::Of(engine);
  ResourceRegistry& res = engine.resources();
  Installed& p = engine.State<Installed>();
  // A second call on the same engine keeps the meshes already made; the shadow, the sound and the
  // skin are replaced.
  if (!p.d6) p.d6 = MakeD6Mesh();
  if (!p.d10) p.d10 = MakeD10Mesh();

  // Materials: the name's first part is the die type and its folder.
  struct Look {
    const char* name;
    DieLook look;
    bool d10;
  };
  const Look looks[] = {
      {"d6-red-dots", {Color::FromBytes(255, 252, 244), Color::FromBytes(226, 214, 196), Color::FromBytes(196, 16, 40),
                       Color::FromBytes(210, 20, 48)}, false},
      {"d6-white-dots", {Color::FromBytes(250, 246, 236), Color::FromBytes(214, 204, 188), Color::FromBytes(30, 22, 40),
                         Color::FromBytes(200, 20, 40)}, false},
      {"d6-gold-dots", {Color::FromBytes(120, 24, 160), Color::FromBytes(70, 10, 100), Color::FromBytes(255, 210, 80),
                        Color::FromBytes(255, 220, 100)}, false},
      {"d10-white", {Color::FromBytes(250, 246, 236), Color::FromBytes(214, 204, 188), Color::FromBytes(30, 22, 40),
                     Color::FromBytes(30, 22, 40)}, true},
  };
  for (const Look& l : looks) {
    const std::string name = l.name;
    // Cuts at the first dash: "d6-red-dots" gives "d6" and the path "Materials/d6/d6-red-dots".
    const std::string folder = name.substr(0, name.find('-'));
    const std::string picture = "art/dice/faces/" + name;
    const DieLook look = l.look;
    // The painter holds its own copy of the look, as the table it comes from ends with this
    // function. The picture has to be added before its texture is loaded below.
    if (l.d10) art.AddPainted(picture, {640, 256}, [look](cairo_t* cr) { PaintD10Atlas(cr, look); }, res);
    else art.AddPainted(picture, {512, 256}, [look](cairo_t* cr) { PaintD6Atlas(cr, look); }, res);
    auto m = MakeMaterial("Dice/Lit");
    m->texture = res.Load<Texture>("textures/" + picture);
    res.Register<Material>("Materials/" + folder + "/" + name, m);
  }

  art.AddPainted("art/dice/felt", {512, 800}, PaintFelt, res);
  art.AddPainted("art/dice/shadow", {128, 128}, PaintShadow, res);
  art.AddPainted("art/dice/floor", {256, 320}, PaintFloor, res);
  // Can be loaded only once the shadow picture has been added above.
  p.shadow = res.Load<Texture>("textures/art/dice/shadow");
  art.AddPainted("art/dice/title", {440, 130}, PaintTitle, res);
  art.AddPainted("art/dice/ribbon", {360, 84}, PaintRibbon, res);
  art.AddPainted("art/dice/tap_hint", {180, 124}, PaintTapHint, res);
  art.AddPainted("art/dice/win_panel", {440, 200}, PaintWinPanel, res);
  const Color green = Color::FromBytes(60, 200, 80), greenDark = Color::FromBytes(10, 110, 40);
  // The size is given twice, to the picture and to the painter, and the two must agree.
  art.AddPainted("art/dice/button_collect", {260, 72},
                 [=](cairo_t* cr) { PaintButton(cr, 260, 72, green, greenDark, false); }, res);
  art.AddPainted("art/dice/button_collect_down", {260, 72},
                 [=](cairo_t* cr) { PaintButton(cr, 260, 72, Color(0.2f, 0.7f, 0.3f, 1), greenDark, true); }, res);

  p.clack = DiceClack();
  res.Register<AudioClip>("Sounds/dice_clack", p.clack);
  res.Register<AudioClip>("Sounds/dice_roll", DiceRoll());

  for (bool d10 : {false, true}) {
    auto t = std::make_shared<Template>();
    t->name = d10 ? "d10" : "d6";
    // Only the flag is captured. BuildDie looks up the shared parts when a die is made, so it sees
    // whatever the record holds by then.
    t->build = [d10](GameObject& root) { BuildDie(root, d10); };
    res.Register<Template>(d10 ? "Prefabs/d10" : "Prefabs/d6", t);
  }

  // The skin: "startBtn" is the ribbon that invites the throw; the button
  // is the green collect button.
  auto skin = std::make_shared<GUISkin>(*GUISkin::Default());
  // A copy of the default skin, so the changes below do not reach other screens that use the
  // default.
  skin->name = "DiceSkin";
  GUIStyle start("startBtn");
  start.normal.background = res.Load<Texture>("textures/art/dice/ribbon");
  // The height of the ribbon picture; change both together or the ribbon is distorted.
  start.fixedHeight = 84;
  skin->customStyles.push_back(start);
  skin->button.normal.background = res.Load<Texture>("textures/art/dice/button_collect");
  // Hovering looks the same as resting; only a press changes the picture.
  skin->button.hover.background = skin->button.normal.background;
  skin->button.active.background = res.Load<Texture>("textures/art/dice/button_collect_down");
  skin->button.border = {};
  skin->button.fontSize = 24;
  skin->button.bold = true;
  skin->button.alignment = TextAnchor::MiddleCenter;
  skin->button.normal.textColor = Color::White();
  skin->button.hover.textColor = Color::White();
  skin->button.active.textColor = Color::FromBytes(230, 255, 230);
  skin->button.contentOffset = {0, -3};
  p.skin = skin;
}

}  // namespace zen::dice
