// The card mesh: counts of the paper, pips, indices and back for rounded and
// square corners, the ace's big pip, pictures before pips, sub-mesh offsets
// for a second texture, the logged errors, the shared material, what the
// renderer shows of each side, and the flight's timeline.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sdl/scene_draw.h"
#include "game/minigames/cards/card.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Counts of one build's pieces, from the shapes that make them.
constexpr int kQuadV = 4, kQuadT = 2, kFanV = 5, kFanT = 3;
// A corner is a fan: its centre plus smooth + 2 points on the rim give smooth + 1 triangles. With
// smooth 2 that is 5 vertices and 3 triangles.
int CornerV(int smooth) { return smooth + 3; }
int CornerT(int smooth) { return smooth + 1; }
// Below 1 the paper collapses to a single quad; otherwise it is five quads and four corner fans.
// Smooth 2 gives 5 * 4 + 4 * 5 = 40 vertices and 22 triangles.
int FacePaperV(int smooth) { return smooth < 1 ? kQuadV : 5 * kQuadV + 4 * CornerV(smooth); }
int FacePaperT(int smooth) { return smooth < 1 ? kQuadT : 5 * kQuadT + 4 * CornerT(smooth); }
// The back is always rounded: two picture halves, two strips, two fans, four corners.
int BackV(int smooth) { return 4 * kQuadV + 2 * kFanV + 4 * CornerV(smooth); }
// Has no square case like the paper's: smooth 0 still yields 8 + 6 + 4 = 18 triangles, and smooth
// 2 yields 26.
int BackT(int smooth) { return 4 * kQuadT + 2 * kFanT + 4 * CornerT(smooth); }
// Two indices and two corner signs.
constexpr int kCornersV = 4 * kQuadV, kCornersT = 4 * kQuadT;

// Each test gets its own engine, a small atlas and a stock, then builds cards from them. Tests
// that leave Smooth alone count with 2, so they depend on that being the stock's default.
class CardMeshTest : public ::testing::Test {
 protected:
  CardMeshTest() : engine(QuietOptions()) {
    engine.log().StartCapture();
    // LastMat is static and outlives a test, so it is cleared here to keep one test's material
    // from reaching the next.
    Card::LastMat.reset();
    main = Texture::Solid("main", 64, 64, Color::White());
    second = Texture::Solid("second", 64, 64, Color::White());
    GameObject* g = GameObject::Create("Atlas");
    atlas = g->AddComponent<CardAtlas>();
    // All these shapes share one texture, so a card made only of them needs a single sub-mesh and
    // a single material.
    for (const char* id : {"Paper", "Back", "Heart", "Spade", "Diamond", "Club", "A", "5", "K"})
      atlas->ShapeList.push_back({id, main, {0, 0}, {0.5f, 0.5f}});
    // The only shape on the other texture, which forces a second sub-mesh. Its UV corner values
    // differ from the other shapes', so a test can tell which corner a vertex shows.
    atlas->ShapeList.push_back({"H-King", second, {0.5f, 0.5f}, {1, 1}});
    stock = g->AddComponent<CardStock>();
    stock->Paper = "Paper";
    stock->Back = "Back";
    // Expected positions below follow from these sizes: the card reaches 1.25 and 1.75 from its
    // centre, and a border of 0.2 puts a picture's side edge at 1.25 - 0.2 = 1.05.
    stock->Size = {2.5f, 3.5f};
    stock->CornerSize = 0.2f;
    stock->Border = {0.2f, 0.2f};
    stock->DefaultMaterial = MakeMaterial("Cards/Flat");
  }

  // Calls TryBuild directly, so the mesh can be examined without stepping the engine. Settings on
  // the stock, its material or the definition have to be made before this call.
  Card* Build(CardDefPtr def) {
    auto* card = GameObject::Create("Card")->AddComponent<Card>();
    card->Definition = std::move(def);
    card->TryBuild();
    return card;
  }
  CardDefPtr Def(std::string text, std::string symbol, int pattern) {
    return std::make_shared<CardDef>(atlas, stock, std::move(text), std::move(symbol), pattern);
  }
  // Null both when the card has no MeshFilter and when the filter holds no mesh, so tests can
  // treat either as "not built".
  static Mesh* MeshOf(Card* c) {
    auto* f = c->GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
  }
  // Holds the errors since the last StartCapture, in logged order; other levels are dropped.
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const LogLine& l : engine.log().Captured())
      if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
  }

  Engine engine;
  TexturePtr main, second;
  CardAtlas* atlas = nullptr;
  CardStock* stock = nullptr;
};

TEST_F(CardMeshTest, PipCardCountsForRoundedAndSquareCorners) {
  for (int smooth : {2, 0}) {
    SCOPED_TRACE(smooth);
    // For smooth 2 the sums below come to 40 + 20 + 16 + 46 = 122 vertices and 22 + 10 + 8 + 26 =
    // 66 triangles; for 0, to 78 and 38.
    stock->Smooth = smooth;
    Mesh* m = MeshOf(Build(Def("5", "Heart", 5)));
    ASSERT_NE(m, nullptr);
    const int pips = 5;
    EXPECT_EQ(m->SubMeshCount(), 1) << "one texture, one sub-mesh";
    EXPECT_EQ(m->VertexCount(), FacePaperV(smooth) + pips * kQuadV + kCornersV + BackV(smooth));
    EXPECT_EQ(m->TriangleCount(), FacePaperT(smooth) + pips * kQuadT + kCornersT + BackT(smooth));
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CardMeshTest, SquareCornersMakeThePaperOneRectangleOverTheWholeCard) {
  stock->Smooth = 0;
  Mesh* m = MeshOf(Build(Def("5", "Heart", 5)));
  ASSERT_NE(m, nullptr);
  const auto& v = m->Vertices();
  // Vertices run clockwise from the top left, so 0 and 2 are opposite corners and fix the whole
  // rectangle.
  EXPECT_EQ(v[0], (Vec3{-1.25f, 1.75f, 0}));
  EXPECT_EQ(v[2], (Vec3{1.25f, -1.75f, 0}));
}

TEST_F(CardMeshTest, TheAcePipSitsAtTheFaceCentreTwoAndAHalfTimesTheSize) {
  Mesh* m = MeshOf(Build(Def("A", "Spade", 1)));
  ASSERT_NE(m, nullptr);
  const int first = FacePaperV(2);  // the pip follows the paper
  const auto& v = m->Vertices();
  // The side is 2 * 0.625 = 1.25, which is 2.5 times 0.5. The z of -0.01 lifts the pip off the
  // paper at z 0, towards the viewer.
  EXPECT_EQ(v[first + 0], (Vec3{-0.625f, 0.625f, -0.01f}));
  EXPECT_EQ(v[first + 1], (Vec3{0.625f, 0.625f, -0.01f}));
  EXPECT_EQ(v[first + 2], (Vec3{0.625f, -0.625f, -0.01f}));
  EXPECT_EQ(v[first + 3], (Vec3{-0.625f, -0.625f, -0.01f}));
  EXPECT_EQ(m->VertexCount(), FacePaperV(2) + kQuadV + kCornersV + BackV(2));
}

TEST_F(CardMeshTest, CornerIndicesAreTintedBySuitAndPipsStayWhite) {
  Mesh* red = MeshOf(Build(Def("5", "Diamond", 5)));
  Mesh* black = MeshOf(Build(Def("5", "Club", 5)));
  // Skips the paper and five pips, 40 + 20 = 60, to reach the first vertex of the first corner
  // index.
  const int index = FacePaperV(2) + 5 * kQuadV;
  EXPECT_EQ(red->Colors()[index], Color(1, 0, 0, 1));
  EXPECT_EQ(black->Colors()[index], Color(0, 0, 0, 1));
  EXPECT_EQ(red->Colors()[FacePaperV(2)], Color::White());
  EXPECT_EQ(Card::GetSymbolColor("Heart"), Color(1, 0, 0, 1));
  EXPECT_EQ(Card::GetSymbolColor("Spade"), Color(0, 0, 0, 1));
}

TEST_F(CardMeshTest, APictureOnASecondTextureIsSubMeshOneWithOffsetIndices) {
  auto king = Def("K", "Heart", 0);
  king->Image = "H-King";
  Card* card = Build(king);
  Mesh* m = MeshOf(card);
  ASSERT_EQ(m->SubMeshCount(), 2);
  const int pictureV = 2 * kQuadV;
  // The second texture's quads are appended after everything of the first, so the picture takes
  // the last 8 vertices: 102 to 109 of 110.
  const int firstV = m->VertexCount() - pictureV;
  EXPECT_EQ(firstV, FacePaperV(2) + kCornersV + BackV(2));
  const auto& tris = m->GetTriangles(1);
  ASSERT_EQ(tris.size(), 2u * kQuadT * 3);
  // Both sub-meshes share one vertex buffer, so the second one's indices must start at its first
  // vertex and not at 0.
  EXPECT_EQ(*std::min_element(tris.begin(), tris.end()), firstV);
  EXPECT_EQ(*std::max_element(tris.begin(), tris.end()), firstV + pictureV - 1);
  auto* r = card->GetComponent<MeshRenderer>();
  ASSERT_EQ(r->materials.size(), 2u);
  EXPECT_EQ(r->materials[0]->texture, main);
  EXPECT_EQ(r->materials[1]->texture, second);
  // The halves meet at the middle line, the lower one turned round.
  const auto& v = m->Vertices();
  EXPECT_EQ(v[firstV + 2], (Vec3{1.05f, 0, -0.01f}));
  EXPECT_EQ(m->Uv()[firstV + 4], (Vec2{1, 0.5f}));  // ML shows the bottom right: turned by 180 degrees
}

TEST_F(CardMeshTest, PicturesComeBeforePipsAndAMissingFullPictureFallsBackToThem) {
  // Pattern 5 and an image together: the picture's 8 vertices must replace the pips' 20, not join
  // them.
  auto halfWithPips = Def("5", "Heart", 5);
  halfWithPips->Image = "H-King";
  Mesh* a = MeshOf(Build(halfWithPips));
  EXPECT_EQ(a->VertexCount(), FacePaperV(2) + 2 * kQuadV + kCornersV + BackV(2)) << "the picture, no pips";
  auto fullMissing = Def("5", "Heart", 5);
  fullMissing->Image = "Nobody";
  fullMissing->FullImage = true;
  Mesh* b = MeshOf(Build(fullMissing));
  EXPECT_EQ(b->VertexCount(), FacePaperV(2) + 5 * kQuadV + kCornersV + BackV(2)) << "the pips instead";
  auto fullFound = Def("K", "Heart", 0);
  fullFound->Image = "H-King";
  fullFound->FullImage = true;
  Mesh* c = MeshOf(Build(fullFound));
  EXPECT_EQ(c->GetTriangles(1).size(), static_cast<size_t>(kQuadT * 3)) << "one picture over the face area";
  // Covers all three cards, so falling back from a missing full picture must also stay quiet.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CardMeshTest, BadPartsAreLoggedAndLeftOut) {
  struct Case {
    const char* what;
    std::string text, symbol;
    int pattern;
    std::string paper;
    bool meshMade;
    std::vector<std::string> errors;
  };
  // The error lists are compared whole, so an extra or repeated line fails too: the absent suit is
  // reported once although five pips and two corners want it.
  const std::vector<Case> cases = {
      {"a pattern past the table", "5", "Heart", 11, "Paper", true, {"Pattern value '11' is not valid."}},
      {"a negative pattern", "5", "Heart", -1, "Paper", true, {"Pattern value '-1' is not valid."}},
      {"pattern 0 is no pips, quietly", "5", "Heart", 0, "Paper", true, {}},
      {"a suit the atlas lacks", "5", "Star", 5, "Paper", true, {"Symbol shape 'Star' is not defined in atlas."}},
      {"an index the atlas lacks", "Z", "Heart", 5, "Paper", true, {"Text shape 'Z' is not defined in atlas."}},
      {"no paper, no mesh", "5", "Heart", 5, "Nope", false, {"Paper does not exist in atlas = Atlas::Nope"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the capture afresh for each case; otherwise errors of earlier cases would count
    // against this one.
    engine.log().StartCapture();
    stock->Paper = c.paper;
    Card* card = Build(Def(c.text, c.symbol, c.pattern));
    EXPECT_EQ(MeshOf(card) != nullptr, c.meshMade);
    EXPECT_TRUE(card->m_built) << "a failed build is not retried";
    EXPECT_EQ(Errors(), c.errors);
  }
  // The last case left a paper name the atlas lacks; restoring it leaves the null stock as the
  // only thing wrong with the next definition.
  stock->Paper = "Paper";
  engine.log().StartCapture();
  auto noStock = std::make_shared<CardDef>(atlas, nullptr, "5", "Heart", 5);
  EXPECT_EQ(MeshOf(Build(noStock)), nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{"The card definition is not valid."});
}

TEST_F(CardMeshTest, CardsOfAOneTextureAtlasShareOneMaterial) {
  Card* a = Build(Def("5", "Heart", 5));
  Card* b = Build(Def("A", "Club", 1));
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  ASSERT_EQ(ra->materials.size(), 1u);
  // Compares pointers: the two cards must hold the very same material object, not equal copies.
  EXPECT_EQ(ra->materials[0], rb->materials[0]);
  EXPECT_EQ(ra->materials[0], Card::LastMat);
  EXPECT_NE(ra->materials[0], stock->DefaultMaterial) << "a copy of the template";
  EXPECT_EQ(ra->materials[0]->shader, "Cards/Flat");
}

// The renderer culls the side turned away: face up, none of the back's
// triangles are drawn; turned round, only the back's are.
TEST_F(CardMeshTest, TheRendererShowsOnlyTheSideFacingTheCamera) {
  // Set on the template before the card is built, because the card draws with a copy of it.
  stock->DefaultMaterial->SetFloat("_Cull", 2);
  stock->DefaultMaterial->SetFloat("_Flat", 1);
  GameObject* camObject = GameObject::Create("cam");
  // The face looks towards negative z, so from here an unturned card shows its front.
  camObject->transform.localPosition = {0, 0, -10};
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographic = false;
  cam->clearColor = false;
  Card* card = Build(Def("5", "Heart", 5));
  // Builds a fresh draw list on each call, so it sees the card's current rotation. It counts every
  // command, so nothing but the card may be drawn in this scene.
  auto drawnTriangles = [&] {
    DrawList list;
    BuildCameraDrawList(*cam, list);
    size_t n = 0;
    for (const auto& c : list.Commands()) n += c.indices.size() / 3;
    return static_cast<int>(n);
  };
  // 22 + 10 + 8 = 40 triangles against the back's 26, so the count alone tells which side was
  // drawn.
  const int face = FacePaperT(2) + 5 * kQuadT + kCornersT;
  EXPECT_EQ(drawnTriangles(), face);
  card->transform.SetEulerAngles({0, 180, 0});
  EXPECT_EQ(drawnTriangles(), BackT(2));
  card->transform.SetEulerAngles({0, 100, 0});
  EXPECT_EQ(drawnTriangles(), BackT(2)) << "past a quarter turn the back shows";
}

// A flight of 0.5 s: turned away until an eighth of it, highest (2 units
// towards the viewer) at its middle, on the target and upright from the
// first frame at or after its end.
TEST_F(CardMeshTest, FlightTimeline) {
  Card* card = Build(Def("5", "Heart", 5));
  engine.Step();
  // No step runs between this reading and SetFlyTarget, so e below is the flight's own elapsed
  // time.
  const double t0 = Time::Now();
  const Vec3 from{-3, -1, 0}, to{1, 2.5f, -0.03f};
  card->SetFlyTarget(from, to, 0.5f);
  float highest = 0;
  double highestAt = 0;
  bool landed = false;
  // The limit ends the loop if the card never lands. At a sixtieth of a second per frame, 40
  // frames are about 0.67 s, enough for a flight of 0.5 s.
  for (int frame = 1; frame <= 40 && !landed; ++frame) {
    engine.Step();
    const double e = Time::Now() - t0;
    const Vec3 p = card->transform.Position();
    const float u = static_cast<float>(e / 0.5);
    if (e < 0.5) {
      ASSERT_TRUE(card->m_flying);
      const Vec3 line = Lerp(from, to, u);
      EXPECT_NEAR(p.x, line.x, 1e-4f);
      EXPECT_NEAR(p.y, line.y, 1e-4f);
      // Towards the viewer is negative z, so the height is the straight line's z minus the card's.
      // Only z leaves the line; x and y must stay on it.
      const float rise = line.z - p.z;
      if (rise > highest) {
        highest = rise;
        highestAt = e;
      }
      const float turn = card->transform.Rotation().EulerAngles().y;
      // The remainder folds the angle into -180 to 180, so 180, -180 and 540 all count as turned
      // away. Between 0.125 s and 0.2 s the turn is not checked.
      if (e < 0.125) {
        EXPECT_NEAR(std::fabs(std::remainder(turn, 360.0f)), 180, 0.01f) << e;
      }
      if (e > 0.2) {
        EXPECT_LT(std::fabs(std::remainder(turn, 360.0f)), 179.0f) << e;
      }
    } else {
      landed = true;
      EXPECT_FALSE(card->m_flying);
      // Compared exactly, with no tolerance: landing has to put the card on the target itself, not
      // merely close to it.
      EXPECT_EQ(p, to);
      EXPECT_EQ(card->transform.Rotation(), Quat::Identity());
      EXPECT_LT(e - 0.5, 1.0 / 60 + 1e-9) << "the first frame at or after the end";
    }
  }
  // The landing checks sit in a branch that a flight without end would never enter, so this makes
  // such a flight fail.
  EXPECT_TRUE(landed);
  EXPECT_NEAR(highest, 2.0f, 0.01f);
  // The height is sampled once per frame, so the peak may be seen up to one frame away from the
  // true middle at 0.25 s.
  EXPECT_NEAR(highestAt, 0.25, 1.0 / 60);
}

}  // namespace
}  // namespace zen::test
