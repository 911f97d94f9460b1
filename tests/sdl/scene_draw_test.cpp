// World drawing without SDL: draw order and what a sprite becomes on screen.
#include <gtest/gtest.h>

#include "engine/sdl/scene_draw.h"
#include "engine/sdl/sdl_draw.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

Camera* MakeCamera(bool ortho) {
  GameObject* g = GameObject::Create("cam");
  g->transform.localPosition = {0, 0, -10};
  auto* c = g->AddComponent<Camera>();
  c->orthographic = ortho;
  c->orthographicSize = 4;
  return c;
}

SpriteRenderer* MakeSprite(const std::string& name, Vec3 at, int order) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = at;
  auto* s = g->AddComponent<SpriteRenderer>();
  s->sprite = Sprite::FromTexture(Texture::Solid(name, 100, 50, Color::White()));
  s->sortingOrder = order;
  return s;
}

TEST(CameraDraw, RenderersAreDrawnInSortingOrderThenFarToNear) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(false);
  MakeSprite("high", {0, 0, 9}, 2);
  MakeSprite("near low", {0, 0, 1}, 0);
  auto* hidden = MakeSprite("hidden", {0, 0, 0}, 5);
  hidden->enabled = false;
  MakeSprite("far low", {0, 0, 5}, 0);
  MakeSprite("negative", {0, 0, 0}, -1);
  auto* inactive = MakeSprite("inactive", {0, 0, 0}, 5);
  inactive->gameObject->SetActive(false);
  DrawList list;
  BuildCameraDrawList(*cam, list);
  std::vector<std::string> drawn;
  for (const auto& c : list.Commands())
    if (c.texture) drawn.push_back(c.texture->name);
  std::vector<std::string> want{"negative", "far low", "near low", "high"};
  EXPECT_EQ(drawn, want);
}

TEST(SpriteDraw, CornersLandWhereTheCameraProjectsThem) {
  for (bool ortho : {true, false}) {
    Engine engine(QuietOptions());
    Camera* cam = MakeCamera(ortho);
    auto* s = MakeSprite("s", {1, -0.5f, 2}, 0);
    s->transform.SetLocalEulerAngles({0, 0, 30});
    DrawList list;
    BuildCameraDrawList(*cam, list);
    ASSERT_EQ(list.Commands().size(), 2u);  // background, sprite
    const DrawCommand& c = list.Commands()[1];
    ASSERT_EQ(c.vertices.size(), 4u);
    Vec3 corners[4];
    s->WorldCorners(corners);
    // The quad is a grid, bottom row first: bottom left, bottom right, top left, top right.
    const int corner[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
      Vec3 p = cam->WorldToScreenPoint(corners[corner[i]]);
      EXPECT_NEAR(c.vertices[i].position.x, p.x, 1e-3f) << ortho;
      EXPECT_NEAR(c.vertices[i].position.y, 800 - p.y, 1e-3f) << ortho;  // y from the top
    }
    EXPECT_EQ(c.clip->width, 480);
  }
}

TEST(SpriteDraw, FlipsSwapTextureCoordinatesAndNineSliceMakesAGrid) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(true);
  auto* s = MakeSprite("s", {}, 0);
  s->flipX = true;
  DrawList plain;
  BuildCameraDrawList(*cam, plain);
  const auto& v = plain.Commands()[1].vertices;
  EXPECT_FLOAT_EQ(v[0].uv.x, 1);  // bottom left shows the right edge
  EXPECT_FLOAT_EQ(v[1].uv.x, 0);
  EXPECT_FLOAT_EQ(v[0].uv.y, 1);  // bottom of the picture

  s->flipX = false;
  s->sprite->border = {10, 10, 10, 10};
  s->drawSize = {3, 2};
  DrawList sliced;
  BuildCameraDrawList(*cam, sliced);
  const DrawCommand& c = sliced.Commands()[1];
  EXPECT_EQ(c.vertices.size(), 16u);
  EXPECT_EQ(c.indices.size(), 54u);
  // The corner cell keeps its size in world units (10 px at 100 px a unit).
  EXPECT_NEAR(c.vertices[1].position.x - c.vertices[0].position.x, 10, 1e-3f);
  EXPECT_NEAR(c.vertices[3].position.x - c.vertices[0].position.x, 300, 1e-3f);
}

TEST(SpriteDraw, PerspectiveDropsSpritesBehindTheCamera) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(false);
  MakeSprite("behind", {0, 0, -20}, 0);
  DrawList list;
  BuildCameraDrawList(*cam, list);
  EXPECT_EQ(list.Commands().size(), 1u);  // the background only
}

TEST(PixelMapping, FitsTheReferenceFrameCentred) {
  struct Case {
    Vec2 target;
    float scale;
    Vec2 offset;
  } cases[] = {{{480, 800}, 1, {0, 0}}, {{960, 1600}, 2, {0, 0}}, {{1000, 800}, 1, {260, 0}}, {{480, 400}, 0.5f, {120, 0}},
               {{600, 2000}, 1.25f, {0, 500}}};
  for (const Case& c : cases) {
    PixelMapping m = PixelMapping::Fit({480, 800}, c.target);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_FLOAT_EQ(m.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(m.offset.y, c.offset.y);
    Vec2 back = m.Unmap(m.Map({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
  }
}

// The commands after the camera's background.
std::vector<DrawCommand> Drawn(const Camera& cam) {
  DrawList list;
  BuildCameraDrawList(cam, list);
  std::vector<DrawCommand> out(list.Commands().begin() + 1, list.Commands().end());
  return out;
}

TEST(MeshDraw, SubMeshesUseTheirMaterialsAndKeepVertexColours) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(true);
  GameObject* g = GameObject::Create("card");
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  mesh->SetColors({Color::White(), {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
  mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->SetTriangles({0, 2, 1}, 0);
  mesh->SetTriangles({0, 3, 2}, 1);
  g->AddComponent<MeshFilter>()->mesh = mesh;
  auto* mr = g->AddComponent<MeshRenderer>();
  auto face = MakeMaterial();
  face->texture = Texture::Solid("face", 4, 4, Color::White());
  auto back = MakeMaterial("Sprites/Default", {0.5f, 0.5f, 0.5f, 1});
  mr->SetMaterials({face, back});
  auto cmds = Drawn(*cam);
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].texture, face->texture);
  EXPECT_EQ(cmds[1].texture, nullptr);
  // Vertex 2 is green; in the second sub-mesh it is also halved by the material.
  EXPECT_FLOAT_EQ(cmds[0].vertices[1].color.g, 1);
  EXPECT_FLOAT_EQ(cmds[1].vertices[2].color.g, 0.5f);
  EXPECT_FLOAT_EQ(cmds[1].vertices[2].color.r, 0);
  // Texture rows run from the top: uv (1, 1) is the top right of the picture.
  EXPECT_FLOAT_EQ(cmds[0].vertices[1].uv.x, 1);
  EXPECT_FLOAT_EQ(cmds[0].vertices[1].uv.y, 0);
  Vec3 p = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_NEAR(cmds[0].vertices[1].position.x, p.x, 1e-3f);
}

TEST(MeshDraw, PerspectiveDrawsFarTrianglesFirst) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(false);
  GameObject* g = GameObject::Create("two planes");
  auto mesh = std::make_shared<Mesh>();
  // The near quad's triangle comes first in the list; it must be drawn last.
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 3}, {1, 0, 3}, {0, 1, 3}});
  mesh->SetTriangles({0, 1, 2, 3, 4, 5});
  g->AddComponent<MeshFilter>()->mesh = mesh;
  g->AddComponent<MeshRenderer>();
  auto cmds = Drawn(*cam);
  ASSERT_EQ(cmds.size(), 1u);
  ASSERT_EQ(cmds[0].vertices.size(), 6u);
  Vec3 farCorner = cam->WorldToScreenPoint({1, 0, 3});
  EXPECT_NEAR(cmds[0].vertices[1].position.x, farCorner.x, 1e-3f);
}

// Perspective meshes take their light from the scene's directional light:
// a face turned to it is fully lit whichever way its triangle winds, a face
// turned away keeps the ambient part; without one, a default light.
TEST(MeshDraw, ADirectionalLightShadesTheFacesTurnedToIt) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(false);
  GameObject* g = GameObject::Create("faces");
  auto mesh = std::make_shared<Mesh>();
  // Facing the camera (wound both ways), then a side face turned along +x.
  mesh->SetVertices({{-1, 0, 0}, {0, 0, 0}, {-1, 1, 0}, {0.2f, 0, 0}, {0.2f, 1, 0}, {1.2f, 0, 0},
                     {1.5f, 0, 0}, {1.5f, 1, 0}, {1.5f, 0, 1}});
  mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1},
                    {1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
  mesh->SetTriangles({0, 1, 2, 3, 4, 5, 6, 7, 8});
  g->AddComponent<MeshFilter>()->mesh = mesh;
  g->AddComponent<MeshRenderer>();
  auto shadeOf = [](const DrawCommand& c, Vec2 near) {
    for (const DrawVertex& v : c.vertices)
      if (std::fabs(v.position.x - near.x) < 0.5f && std::fabs(v.position.y - near.y) < 0.5f) return v.color.r;
    return -1.0f;
  };
  const Vec3 front = ProjectToDrawSpace(*cam, {-1, 0, 0}), flipped = ProjectToDrawSpace(*cam, {1.2f, 0, 0}),
             side = ProjectToDrawSpace(*cam, {1.5f, 0, 1});
  auto unlit = Drawn(*cam);
  ASSERT_EQ(unlit.size(), 1u);
  const float defaultFront = shadeOf(unlit[0], {front.x, front.y});
  EXPECT_GT(defaultFront, 0.6f);
  EXPECT_LT(defaultFront, 1.0f);

  GameObject* sun = GameObject::Create("sun");  // shines along +z, from behind the camera
  sun->AddComponent<Light>()->type = LightType::Directional;
  auto lit = Drawn(*cam);
  ASSERT_EQ(lit.size(), 1u);
  EXPECT_NEAR(shadeOf(lit[0], {front.x, front.y}), 1.0f, 1e-4f);
  EXPECT_NEAR(shadeOf(lit[0], {flipped.x, flipped.y}), 1.0f, 1e-4f);
  EXPECT_NEAR(shadeOf(lit[0], {side.x, side.y}), 0.42f, 1e-4f);
}

TEST(LineDraw, StripCarriesWidthAndColourAlongTheLine) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(true);  // 100 px a unit
  auto* lr = GameObject::Create("payline")->AddComponent<LineRenderer>();
  lr->SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  lr->startWidth = lr->endWidth = 0.2f;
  lr->startColor = {1, 0, 0, 1};
  lr->endColor = {0, 0, 1, 1};
  auto cmds = Drawn(*cam);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].vertices.size(), 6u);
  EXPECT_EQ(cmds[0].indices.size(), 12u);
  EXPECT_NEAR(std::fabs(cmds[0].vertices[0].position.y - cmds[0].vertices[1].position.y), 20, 1e-3f);
  EXPECT_FLOAT_EQ(cmds[0].vertices[0].color.r, 1);
  EXPECT_FLOAT_EQ(cmds[0].vertices[2].color.b, 0.5f);
  EXPECT_FLOAT_EQ(cmds[0].vertices[5].color.b, 1);
}

TEST(ParticleDraw, EveryParticleIsAQuadOfItsSize) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(true);
  auto* ps = GameObject::Create("coins")->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.startSize = 0.5f;
    p.startSpeed = 0;
    p.startLifetime = 10;
  });
  ps->Emit(3);
  ASSERT_EQ(ps->ParticleCount(), 3);
  auto cmds = Drawn(*cam);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].vertices.size(), 12u);
  EXPECT_NE(cmds[0].texture, nullptr);  // a soft disc without a picture
  const auto& v = cmds[0].vertices;
  EXPECT_NEAR(std::hypot(v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y), 50 * std::sqrt(2.0f),
              1e-2f);
}

TEST(LightDraw, LitLightsAddGlowsAndSwitchedOffOnesNothing) {
  Engine engine(QuietOptions());
  Camera* cam = MakeCamera(true);
  auto* point = GameObject::Create("lamp")->AddComponent<Light>();
  point->range = 1;
  point->color = {1, 0.5f, 0, 1};
  GameObject* spotObject = GameObject::Create("spot");
  spotObject->transform.SetLocalEulerAngles({90, 0, 0});  // forward turns to -y: down the screen
  auto* spot = spotObject->AddComponent<Light>();
  spot->type = LightType::Spot;
  spot->range = 2;
  auto* off = GameObject::Create("off")->AddComponent<Light>();
  off->enabled = false;
  auto cmds = Drawn(*cam);
  ASSERT_EQ(cmds.size(), 2u);
  for (const auto& c : cmds) EXPECT_TRUE(c.additive);
  // The point light's disc spans its range either side: 100 px.
  EXPECT_NEAR(cmds[0].vertices[1].position.x - cmds[0].vertices[0].position.x, 200, 1e-2f);
  // The spot's cone reaches its range below the light.
  float lowest = 0;
  for (const auto& v : cmds[1].vertices) lowest = std::max(lowest, v.position.y);
  EXPECT_NEAR(lowest, 400 + 200, 1);
}

}  // namespace
}  // namespace zen::test
