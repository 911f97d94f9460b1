// Sections:
//   [tables]      the pip table and colours
//   [primitives]  sub-mesh lists, squares, fans and rounded corners
//   [build]       Rebuild: paper, picture or pips, indices, back, install
//   [flight]      from the deck to the table
#include "game/minigames/cards/card.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

namespace zen {

// --- [tables] -----------------------------------------------------------------

const int Card::patternBits[11] = {0, 128, 8194, 8322, 20485, 20613, 20805, 20821, 21845, 23213, 121389};

// Pattern 2 has bits 8194 = 8192 + 2, so bits 13 and 1: pips at (0.5, 0.9) and (0.5, 0.1). The
// last two places are used by pattern 10 alone.
const Vec2 Card::patternPos[17] = {
    {0.25f, 0.1f}, {0.5f, 0.1f},  {0.75f, 0.1f}, {0.25f, 0.4f}, {0.5f, 0.3f},  {0.75f, 0.4f},
    {0.25f, 0.5f}, {0.5f, 0.5f},  {0.75f, 0.5f}, {0.25f, 0.6f}, {0.5f, 0.7f},  {0.75f, 0.6f},
    {0.25f, 0.9f}, {0.5f, 0.9f},  {0.75f, 0.9f}, {0.5f, 0.25f}, {0.5f, 0.75f},
};

MaterialPtr Card::LastMat;

Color Card::GetSymbolColor(std::string_view symbol) {
  return symbol == "Heart" || symbol == "Diamond" ? Color(1, 0, 0, 1) : Color(0, 0, 0, 1);
}

// tu runs left to right and tv bottom to top, so (0, 1) gives the same corner as UV0.
Vec2 Card::UV(const CardShape& shape, float tu, float tv) {
  return {Lerp(shape.Min.x, shape.Max.x, tu), Lerp(shape.Min.y, shape.Max.y, tv)};
}

// Rebuild dereferences the atlas, the stock and its default material without further tests, so all
// of them must pass here. Shape names are looked up and reported later.
bool Card::IsValid() const {
  return Definition && Definition->Atlas && Definition->Stock && Definition->Stock->DefaultMaterial;
}

// --- [primitives] -------------------------------------------------------------

void SubMesh::AddVertex(Vec3 position, Vec2 uv, Color color) {
  VertexList.push_back(position);
  TexCoords.push_back(uv);
  Colors.push_back(color);
}

void SubMesh::AddTriangle(int a, int b, int c) { IndexList.insert(IndexList.end(), {a, b, c}); }

// Adding to both lists together keeps material k matched to sub-mesh k.
SubMesh& CardMesh::NewSubMesh(MaterialPtr material) {
  Materials.push_back(std::move(material));
  return MeshList.emplace_back();
}

// The three combining methods walk the sub-meshes in the same order, so entry i of each result
// belongs to the same vertex.
std::vector<Vec3> CardMesh::GetCombinedVertices() const {
  std::vector<Vec3> out;
  for (const SubMesh& m : MeshList) out.insert(out.end(), m.VertexList.begin(), m.VertexList.end());
  return out;
}

std::vector<Vec2> CardMesh::GetCombinedTexCoords() const {
  std::vector<Vec2> out;
  for (const SubMesh& m : MeshList) out.insert(out.end(), m.TexCoords.begin(), m.TexCoords.end());
  return out;
}

std::vector<Color> CardMesh::GetCombinedColors() const {
  std::vector<Color> out;
  for (const SubMesh& m : MeshList) out.insert(out.end(), m.Colors.begin(), m.Colors.end());
  return out;
}

void Card::VertexUV(SubMesh& m, const CardShape&, Vec3 position, Vec2 uv) { m.AddVertex(position, uv, Color::White()); }

// h holds half-extents, so the square is twice h in width and height. The corners are listed
// clockwise from the top left, and n, read before they are added, makes the indices relative to
// this sub-mesh.
void Card::Square(SubMesh& m, const CardShape& s, Vec3 c, Vec2 h, Color color) {
  const int n = m.VertexCount();
  m.AddVertex(c + Vec3{-h.x, h.y, 0}, s.UV0(), color);
  m.AddVertex(c + Vec3{h.x, h.y, 0}, s.UV1(), color);
  m.AddVertex(c + Vec3{h.x, -h.y, 0}, s.UV2(), color);
  m.AddVertex(c + Vec3{-h.x, -h.y, 0}, s.UV3(), color);
  m.AddTriangle(n, n + 1, n + 2);
  m.AddTriangle(n, n + 2, n + 3);
}

// With no flip, p0 to p3 take the shape's top left, top right, bottom right and bottom left. Both
// flips together turn the picture by half a turn: p0 then takes the bottom right.
void Card::Square4(SubMesh& m, const CardShape& s, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Color color, bool vflip,
                   bool hflip) {
  const int n = m.VertexCount();
  Vec2 uv[4] = {s.UV0(), s.UV1(), s.UV2(), s.UV3()};
  if (hflip) {
    std::swap(uv[0], uv[1]);
    std::swap(uv[2], uv[3]);
  }
  if (vflip) {
    std::swap(uv[0], uv[3]);
    std::swap(uv[1], uv[2]);
  }
  m.AddVertex(p0, uv[0], color);
  m.AddVertex(p1, uv[1], color);
  m.AddVertex(p2, uv[2], color);
  m.AddVertex(p3, uv[3], color);
  m.AddTriangle(n, n + 1, n + 2);
  m.AddTriangle(n, n + 2, n + 3);
}

// A four-cornered piece with a fifth point p4 on the edge from p3 to p0, fanned from p4 in three
// triangles. p4 takes the texture point halfway up the shape's left side, since p3 and p0 take its
// two left corners.
void Card::Square5(SubMesh& m, const CardShape& s, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Color color,
                   bool flip) {
  const int n = m.VertexCount();
  if (flip) {
    m.AddVertex(p0, s.UV0(), color);
    m.AddVertex(p1, s.UV1(), color);
    m.AddVertex(p2, s.UV2(), color);
    m.AddVertex(p3, s.UV3(), color);
  } else {
    m.AddVertex(p0, s.UV3(), color);
    m.AddVertex(p1, s.UV2(), color);
    m.AddVertex(p2, s.UV1(), color);
    m.AddVertex(p3, s.UV0(), color);
  }
  m.AddVertex(p4, {s.Min.x, (s.Min.y + s.Max.y) / 2}, color);
  m.AddTriangle(n + 4, n, n + 1);
  m.AddTriangle(n + 4, n + 1, n + 2);
  m.AddTriangle(n + 4, n + 2, n + 3);
}

// A quarter ellipse fanned from `centre`, from a0 round to a1, with the
// stock's Smooth extra vertices on the arc.
void Card::BuildCorner3(SubMesh& m, const CardShape& s, Vec3 centre, Vec3 a0, Vec3 a1) {
  const int c = m.VertexCount();
  const int steps = smooth_;
  VertexUV(m, s, centre, UV(s, 0, 0));
  VertexUV(m, s, a0, UV(s, 0, 1));
  VertexUV(m, s, a1, UV(s, 1, 0));
  // The fan's vertices are c (centre), c + 1 (a0), c + 2 (a1), then the arc from c + 3. With two
  // steps the extra points lie at 30 and 60 degrees, and the triangles are (c, c+1, c+3), (c, c+3,
  // c+4) and (c, c+4, c+2).
  for (int i = 0; i <= steps; ++i) {
    if (i < steps) {
      const float phi = (kPi / 2) / static_cast<float>(steps + 1) * static_cast<float>(i + 1);
      const float sn = std::sin(phi), cs = std::cos(phi);
      VertexUV(m, s, centre + (a1 - centre) * sn + (a0 - centre) * cs, UV(s, sn, cs));
    }
    const int b = i == 0 ? c + 1 : c + i + 2;
    const int e = i < steps ? c + i + 3 : c + 2;
    m.AddTriangle(c, b, e);
  }
}

// --- [build] ------------------------------------------------------------------

SubMesh* Card::GetMesh(CardMesh& card, Table& table, const CardShape* shape) {
  if (!shape) return nullptr;
  const Texture* texture = shape->Image.get();
  // The table lives for one build and holds one sub-mesh per texture, so shapes cut from the same
  // texture add to the same geometry.
  if (auto it = table.find(texture); it != table.end()) return it->second;
  const MaterialPtr& def = Stock()->DefaultMaterial;
  // A material left by an earlier card is shared when its texture and shader match. Otherwise the
  // stock's default is copied, because setting the texture on the default itself would change it
  // for every user.
  if (LastMat && LastMat->texture == shape->Image && LastMat->shader == def->shader) {
    SubMesh* m = &card.NewSubMesh(LastMat);
    table[texture] = m;
    return m;
  }
  auto material = std::make_shared<Material>(*def);
  material->texture = shape->Image;
  LastMat = material;
  SubMesh* m = &card.NewSubMesh(material);
  table[texture] = m;
  return m;
}

// Adds the renderer and filter if they are missing, and gives the filter a new mesh, so a rebuild
// never writes into the previous one.
Mesh* Card::SetupMesh() {
  if (!GetComponent<MeshRenderer>()) gameObject->AddComponent<MeshRenderer>();
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject->AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<Mesh>();
  filter->mesh->name = "Card";
  return filter->mesh.get();
}

// Collects all geometry in a local CardMesh and touches the object only at the end. The early
// returns come before that, so a failed build leaves the mesh already shown in place.
void Card::Rebuild() {
  if (!IsValid()) {
    Log::Error("The card definition is not valid.");
    return;
  }
  CardStock& stock = *Stock();
  const CardAtlas& atlas = *Atlas();
  const CardDef& def = *Definition;
  // Must run before Smooth and Size are read below, since it may change both in the shared stock.
  stock.Validate();
  smooth_ = stock.Smooth;
  Table table;
  CardMesh card;

  const CardShape* paper = atlas.FindById(stock.Paper);
  if (!paper) {
    Log::Error(Str("Paper does not exist in atlas = ", atlas.gameObject->name, "::", stock.Paper));
    return;
  }
  // The paper goes first, so sub-mesh 0 exists when the mesh is installed.
  SubMesh& s0 = *GetMesh(card, table, paper);

  const float hx = stock.Size.x / 2, hy = stock.Size.y / 2;
  const float ix = hx - stock.Border.x, iy = hy - stock.Border.y;
  // The first four points bound the inner face area; the next eight lie on the card's outer edges,
  // where the rounded corners begin and end. With Size 2 by 3 and Border (0.1, 0.2), hx is 1 and
  // ix 0.9, hy is 1.5 and iy 1.3, so TL is (-0.9, 1.5) and LT is (-1, 1.3).
  const Vec3 ITL{-ix, iy, 0}, ITR{ix, iy, 0}, IBR{ix, -iy, 0}, IBL{-ix, -iy, 0};
  const Vec3 TL{-ix, hy, 0}, TR{ix, hy, 0}, RT{hx, iy, 0}, RB{hx, -iy, 0};
  const Vec3 BR{ix, -hy, 0}, BL{-ix, -hy, 0}, LB{-hx, -iy, 0}, LT{-hx, iy, 0};
  const Vec3 ML{-ix, 0, 0}, MR{ix, 0, 0};
  const Color white = Color::White();

  // The face paper.
  if (smooth_ < 1) {
    Square4(s0, *paper, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}, {-hx, -hy, 0}, white, false, false);
  } else {
    // The inner area and four edge strips form a cross, and the four fans fill its corners. Each
    // fan's arc runs clockwise, to face the same way as the squares.
    Square4(s0, *paper, ITL, ITR, IBR, IBL, white, false, false);
    Square4(s0, *paper, TL, TR, ITR, ITL, white, false, false);
    Square4(s0, *paper, ITR, RT, RB, IBR, white, false, false);
    Square4(s0, *paper, IBL, IBR, BR, BL, white, false, false);
    Square4(s0, *paper, LT, ITL, IBL, LB, white, false, false);
    BuildCorner3(s0, *paper, ITL, LT, TL);
    BuildCorner3(s0, *paper, ITR, TR, RT);
    BuildCorner3(s0, *paper, IBR, RB, BR);
    BuildCorner3(s0, *paper, IBL, BL, LB);
  }

  const CardShape* suit = atlas.FindById(def.Symbol);
  if (!suit && !def.Symbol.empty()) Log::Error(Str("Symbol shape '", def.Symbol, "' is not defined in atlas."));
  const Color suitColor = GetSymbolColor(def.Symbol);

  // A picture, or the pips.
  const CardShape* full = def.FullImage ? atlas.FindById(def.Image) : nullptr;
  // An empty or unknown Image gives null here and above, and the pips are tried instead.
  const CardShape* half = def.FullImage ? nullptr : atlas.FindById(def.Image);
  if (full) {
    Square4(*GetMesh(card, table, full), *full, ITL, ITR, IBR, IBL, white, false, false);
  } else if (half) {
    SubMesh& m = *GetMesh(card, table, half);
    const Vec3 dz{0, 0, -0.01f};
    Square4(m, *half, ITL + dz, ITR + dz, MR + dz, ML + dz, white, false, false);
    // The lower half shows the same picture with both flips, that is, turned by 180 degrees.
    Square4(m, *half, ML + dz, MR + dz, IBR + dz, IBL + dz, white, true, true);
  } else if (def.Pattern != 0 && suit) {
    if (def.Pattern < 1 || def.Pattern >= 11) {
      Log::Error(Str("Pattern value '", def.Pattern, "' is not valid."));
    } else {
      SubMesh& m = *GetMesh(card, table, suit);
      const int bits = patternBits[def.Pattern];
      // A lone pip is drawn larger: its half-extent grows from 0.25 to 0.625.
      const Vec2 pip = def.Pattern == 1 ? kPipSize * 2.5f : kPipSize;
      for (int i = 0; i < 17; ++i) {
        if (!(bits & (1 << i))) continue;
        // The table's y counts from the top, hence iy comes first: with iy = 1, a y of 0.1 lands
        // at 0.8.
        const float x = Lerp(-ix, ix, patternPos[i].x), y = Lerp(iy, -iy, patternPos[i].y);
        Square(m, *suit, {x, y, -0.01f}, pip, white);
      }
    }
  }

  // The rank index in two opposite corners, each with the suit sign below
  // (or above) it.
  const float t = std::max(kIndexSize.x, kPipSize.x / 2);
  // t comes to 0.175 with the present sizes, so hx = 1 and a border of 0.1 put the index centre at
  // 0.8625.
  const float cornerX = hx - (t + stock.Border.x) / 2;
  if (const CardShape* text = atlas.FindById(def.Text)) {
    SubMesh& m = *GetMesh(card, table, text);
    Square(m, *text, {-cornerX, iy, -0.01f}, kIndexSize, suitColor);
    Square(m, *text, {cornerX, -iy, -0.01f}, kIndexSize, suitColor);
  } else if (!def.Text.empty()) {
    Log::Error(Str("Text shape '", def.Text, "' is not defined in atlas."));
  }
  if (suit) {
    const Vec2 h = kPipSize / 2.0f;
    // Leaves a gap of a third of h.y between index and sign. With h.y = 0.125 the sign's centre is
    // about 0.342 below iy.
    const float y0 = iy - kIndexSize.y - h.y / 3 - h.y;
    SubMesh& m = *GetMesh(card, table, suit);
    Square(m, *suit, {-cornerX, y0, -0.01f}, h, suitColor);
    Square(m, *suit, {cornerX, -y0, -0.01f}, h, suitColor);
  }

  // The back: its picture upright in one half and turned in the other, in a
  // rounded paper rim, all listed to face the other way.
  if (stock.TwoSided) {
    if (const CardShape* back = atlas.FindById(stock.Back)) {
      SubMesh& b = *GetMesh(card, table, back);
      // Listing the points from right to left reverses the winding, so the triangles face
      // backwards and the picture is not mirrored when seen from behind.
      Square4(b, *back, ITR, ITL, ML, MR, white, false, false);
      Square4(b, *back, MR, ML, IBL, IBR, white, true, true);
      // The rim uses the paper's coordinates but joins the back's sub-mesh, and so is drawn with
      // the back's texture: paper and back must lie in the same one.
      Square4(b, *paper, TR, TL, ITL, ITR, white, false, false);
      // The fifth point puts a rim vertex at MR, where the two picture halves meet, so the edges
      // match vertex for vertex.
      Square5(b, *paper, IBR, RB, RT, ITR, MR, white, false);
      Square4(b, *paper, IBR, IBL, BL, BR, white, false, false);
      Square5(b, *paper, ITL, LT, LB, IBL, ML, white, false);
      BuildCorner3(b, *paper, ITR, RT, TR);
      BuildCorner3(b, *paper, IBR, BR, RB);
      BuildCorner3(b, *paper, IBL, LB, BL);
      BuildCorner3(b, *paper, ITL, TL, LT);
    }
  }

  // Install: one vertex list, each sub-mesh's indices shifted by the
  // vertices of the sub-meshes before it.
  Mesh* mesh = SetupMesh();
  mesh->SetVertices(card.GetCombinedVertices());
  mesh->SetUv(card.GetCombinedTexCoords());
  mesh->SetColors(card.GetCombinedColors());
  mesh->SetTriangles(card.MeshList[0].IndexList, 0);
  const int count = static_cast<int>(card.MeshList.size());
  if (count > 1) {
    mesh->SetSubMeshCount(count);
    int offset = 0;
    for (int k = 1; k < count; ++k) {
      // With 8 vertices in sub-mesh 0 and 4 in sub-mesh 1, index 0 of sub-mesh 2 becomes 12.
      offset += card.MeshList[k - 1].VertexCount();
      std::vector<int> indices = card.MeshList[k].IndexList;
      for (int& i : indices) i += offset;
      mesh->SetTriangles(std::move(indices), k);
    }
  }
  mesh->RecalculateBounds();
  // Face and back have separate vertices even within one sub-mesh, so their opposite normals do
  // not mix.
  mesh->RecalculateNormals();
  GetComponent<MeshRenderer>()->SetMaterials(card.Materials);
}

// Lets a caller build before the first Update, which then skips its own build. Rebuild called
// directly leaves m_built unchanged.
void Card::TryBuild() {
  if (m_built) return;
  Rebuild();
  m_built = true;
}

// --- [flight] -----------------------------------------------------------------

void Card::SetFlyTarget(Vec3 source, Vec3 target, float duration) {
  m_flying = true;
  m_flyTime = Time::Now();
  m_flyDuration = duration;
  m_flySource = source;
  m_flyTarget = target;
  // Take the flight's first pose now, so that the card is never seen face up
  // at the deck before its first update.
  AdvanceFlight();
}

void Card::Update() {
  if (!m_built) {
    Rebuild();
    m_built = true;
  }
  AdvanceFlight();
}

void Card::AdvanceFlight() {
  if (!m_flying) return;
  const float e = static_cast<float>(Time::Now() - m_flyTime);
  // A duration of 0 fails this test and goes straight to the final pose, so the division never
  // sees 0.
  if (e < m_flyDuration) {
    const float u = e / m_flyDuration;
    Vec3 p = Lerp(m_flySource, m_flyTarget, u);
    // Half-way through, the card is lifted by about 2 towards negative z; the lift is close to 0
    // at both ends.
    p.z += std::sin(u * 3.14f) * -2;
    transform.SetPosition(p);
    // The card stays turned away for the first quarter, then turns ever faster. At u = 0.625, w is
    // 0.5 and the angle -135 degrees; as u nears 1 it nears 0.
    const float w = Clamp01(u - 0.25f) / 0.75f;
    transform.SetRotation(Quat::Euler(0, (1 - w * w) * -180.0f, 0));
  } else {
    // Sets the exact end pose, whatever the last frame's time step was.
    m_flying = false;
    transform.SetPosition(m_flyTarget);
    transform.SetRotation(Quat::Identity());
  }
}

}  // namespace zen
