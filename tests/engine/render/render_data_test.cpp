// Rendering data: meshes with sub-meshes, the world draw order, lines,
// particles and lights.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/run/presentation.h"
#include "engine/render/render_order.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

TEST(Mesh, SubMeshesKeepTheirOwnTrianglesAndRefuseBadIndices) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}});
  EXPECT_EQ(m.Colors().size(), 6u);  // filled with white
  EXPECT_EQ(m.Colors()[5], Color::White());
  EXPECT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}, 0));
  EXPECT_TRUE(m.SetTriangles({1, 4, 5}, 1));
  EXPECT_EQ(m.SubMeshCount(), 2);
  EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(m.TriangleCount(), 3);
  // Sub-meshes are joined in index order, with their indices unchanged because they all share one
  // vertex list.
  EXPECT_EQ(m.AllTriangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 1, 4, 5}));

  // An index past the vertices, or a list not in threes, leaves the sub-mesh as it was.
  EXPECT_FALSE(m.SetTriangles({0, 1, 6}, 1));
  EXPECT_FALSE(m.SetTriangles({0, 1}, 1));
  EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{1, 4, 5}));
  EXPECT_FALSE(m.SetUv({{0, 0}}));  // wrong length
  // Asking for a sub-mesh that does not exist gives an empty list.
  EXPECT_TRUE(m.GetTriangles(7).empty());

  m.RecalculateNormals();
  EXPECT_FLOAT_EQ(m.Normals()[0].z, 1);  // counter-clockwise in the xy plane faces +z
  EXPECT_EQ(m.GetBounds().Max(), (Vec3{2, 1, 0}));
}

TEST(Mesh, RendererPicksOneMaterialPerSubMeshAndMovesItsBounds) {
  Engine engine(QuietOptions());
  GameObject* g = GameObject::Create("card");
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
  g->AddComponent<MeshFilter>()->mesh = mesh;
  auto* r = g->AddComponent<MeshRenderer>();
  auto a = MakeMaterial("Cards", Color::White()), b = MakeMaterial("Cards", Color::Black());
  r->SetMaterials({a, b});
  EXPECT_EQ(r->material, a);
  EXPECT_EQ(r->MaterialFor(0), a);
  EXPECT_EQ(r->MaterialFor(1), b);
  EXPECT_EQ(r->MaterialFor(5), b);  // extra sub-meshes reuse the last one
  g->transform.localPosition = {10, 0, 0};
  g->transform.localScale = {2, 2, 2};
  Bounds wb = r->WorldBounds();
  // The mesh spans -1 to 1 in x. The scale makes that -2 to 2, and the move to 10 makes it 8 to
  // 12.
  EXPECT_FLOAT_EQ(wb.Min().x, 8);
  EXPECT_FLOAT_EQ(wb.Max().x, 12);
}

SpriteRenderer* SpriteAt(const char* name, int order, float z) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = {0, 0, z};
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::FromTexture(Texture::Solid("t", 10, 10, Color::White()));
  r->sortingOrder = order;
  return r;
}

std::vector<std::string> Names(const std::vector<Renderer*>& rs) {
  std::vector<std::string> out;
  for (auto* r : rs) out.push_back(r->gameObject->name);
  return out;
}

// Sorting order outranks depth: "low" is the nearest sprite at z = -9 but is drawn first because
// its order is -1. Within order 0 the larger z comes first, and the two sprites at z = 1 keep
// their creation order. Disabled renderers and inactive objects are left out.
TEST(RenderOrder, SortingOrderFirstThenFarToNearThenCreation) {
  Engine engine(QuietOptions());
  SpriteAt("front-high", 5, -1);
  SpriteAt("near", 0, -2);
  SpriteAt("far", 0, 3);
  SpriteAt("low", -1, -9);
  SpriteAt("tie-a", 0, 1);
  SpriteAt("tie-b", 0, 1);
  SpriteAt("hidden", 0, 0)->enabled = false;
  SpriteAt("inactive", 0, 0)->gameObject->SetActive(false);
  EXPECT_EQ(Names(WorldDrawOrder()),
            (std::vector<std::string>{"low", "far", "tie-a", "tie-b", "near", "front-high"}));

  // Depth follows the camera's view axis: a camera looking back along -z reverses near and far.
  GameObject* cg = GameObject::Create("cam");
  cg->transform.localPosition = {0, 0, 10};
  cg->transform.SetEulerAngles({0, 180, 0});
  auto* cam = cg->AddComponent<Camera>();
  // From z = 10 looking back, "near" is 12 units away, the ties 9 and "far" 7, so the middle group
  // reverses. The ties still follow creation, and the sorting orders still hold the ends.
  EXPECT_EQ(Names(WorldDrawOrder(cam)),
            (std::vector<std::string>{"low", "near", "tie-a", "tie-b", "far", "front-high"}));
}

TEST(LineRenderer, PositionsCountsAndLocalSpace) {
  Engine engine(QuietOptions());
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->PositionCount(), 2);
  line->SetPosition(0, {1, 2, 0});
  line->SetPosition(1, {5, 2, 0});
  line->SetPosition(2, {9, 9, 9});  // past the end: ignored
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->PositionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vec3{5, 2, 0}));
  // Reading past the end gives a zero vector.
  EXPECT_EQ(line->GetPosition(2), Vec3{});

  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  std::vector<Vec3> strip = line->BuildStrip();
  // Each point gives two strip vertices, one on either side of the line, so two points make four.
  ASSERT_EQ(strip.size(), 4u);
  EXPECT_NEAR(strip[0].y - strip[1].y, 0.2f, 1e-5f);  // width at the start
  EXPECT_NEAR(strip[2].y - strip[3].y, 0.6f, 1e-5f);  // and at the end

  // World-space points ignore the transform; local ones follow it.
  line->transform.localPosition = {100, 0, 0};
  EXPECT_EQ(line->WorldPositions()[0], (Vec3{1, 2, 0}));
  line->useWorldSpace = false;
  EXPECT_EQ(line->WorldPositions()[0], (Vec3{101, 2, 0}));
  line->positionCount = 3;
  EXPECT_EQ(line->GetPosition(2), Vec3{});
  EXPECT_EQ(line->GetPosition(1), (Vec3{5, 2, 0}));  // growing keeps the points
  // Shrinking drops the points past the new count.
  line->positionCount = 1;
  EXPECT_EQ(line->Positions().size(), 1u);
  EXPECT_EQ(line->GetPosition(1), Vec3{});
}

// An emitter with a fixed lifetime of one second, since both ends of the range are equal. The
// tests below count on this to know when the last particle is gone.
ParticleSystem* Shower() {
  return GameObject::Create("shower")->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
    p.rateOverTime = 30;
    p.startLifetime = {1, 1};
    p.startSpeed = {2, 4};
    p.gravity = {0, -9.8f, 0};
  });
}

TEST(ParticleSystem, EmissionSwitchStartsAndStopsNewParticles) {
  Engine engine(QuietOptions());
  InstallPresentation(engine);
  ParticleSystem* ps = Shower();
  EmissionModule emission = ps->Emission();
  emission.SetEnabled(false);
  for (int i = 0; i < 30; ++i) engine.Step();
  EXPECT_EQ(ps->ParticleCount(), 0);

  // The module acts on the emitter it came from, so the copy taken before the first steps can
  // still switch emission on.
  emission.SetEnabled(true);
  for (int i = 0; i < 30; ++i) engine.Step();  // half a second at 30 a second
  EXPECT_NEAR(ps->ParticleCount(), 15, 1);
  // The oldest particle has left the emitter.
  EXPECT_GT(Distance(ps->Particles().front().position, Vec3{}), 0.5f);

  emission.SetEnabled(false);
  int before = ps->ParticleCount();
  engine.Step();
  // With emission off a step can only remove particles.
  EXPECT_LE(ps->ParticleCount(), before);
  // Sixty steps make a second; one more covers a particle born in the last step before the switch.
  for (int i = 0; i < 61; ++i) engine.Step();  // every particle lives one second
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());  // still playing, just switched off

  ps->Stop();
  EXPECT_FALSE(ps->IsAlive());
  DestroyImmediate(ps->gameObject);
  emission.SetEnabled(true);  // the switch outlives its emitter harmlessly
  EXPECT_FALSE(emission.Valid());
  EXPECT_FALSE(emission.Enabled());
}

// Runs a shower in an engine of its own and returns the particle positions. The seed has to be in
// the options before the engine is built, and the positions are copied out because the engine ends
// with this function.
std::vector<Vec3> RunShower(uint64_t seed) {
  EngineOptions o = QuietOptions();
  o.seed = seed;
  Engine engine(o);
  InstallPresentation(engine);
  ParticleSystem* ps = Shower();
  ps->shape = EmitterShape::Box;
  ps->boxSize = {4, 1, 0};
  // A third of a second, shorter than the lifetime, so no particle has died yet.
  for (int i = 0; i < 20; ++i) engine.Step();
  std::vector<Vec3> out;
  for (auto& p : ps->Particles()) out.push_back(p.position);
  return out;
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto a = RunShower(7), b = RunShower(7), c = RunShower(8);
  ASSERT_FALSE(a.empty());
  // Compared exactly, without a tolerance: the same seed has to repeat every position.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleSystem, NonLoopingEmitterStopsAfterItsDurationAndDiesOut) {
  Engine engine(QuietOptions());
  InstallPresentation(engine);
  ParticleSystem* ps = Shower();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->maxParticles = 5;
  // The duration of 0.5 seconds is 30 steps, so emission is over after 40. At 30 a second it would
  // have made about 15 particles, which is why the cap of 5 matters. Those born live a full second
  // and keep the system alive after it stops playing.
  for (int i = 0; i < 40; ++i) engine.Step();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_LE(ps->ParticleCount(), 5);  // capped
  EXPECT_TRUE(ps->IsAlive());
  // The last possible birth is at step 30 and a life takes 60 steps, so by step 110 all particles
  // are gone.
  for (int i = 0; i < 70; ++i) engine.Step();
  EXPECT_FALSE(ps->IsAlive());
}

TEST(Light, SpotConeRangeAndSwitch) {
  Engine engine(QuietOptions());
  GameObject* g = GameObject::Create("spot");
  auto* l = g->AddComponent<Light>();
  l->type = LightType::Spot;
  l->spotAngle = 40;
  l->range = 10;
  l->color = {1, 0.5f, 0};
  // The spot looks along +z.
  Color on = l->ContributionAt({0, 0, 5});
  EXPECT_GT(on.r, 0);
  // The light's colour scales each channel, so green stays at half of red whatever the falloff is.
  EXPECT_FLOAT_EQ(on.g, on.r * 0.5f);
  // This point lies about 79 degrees off the axis, while its distance of about 5.1 is well within
  // range, so only the cone can exclude it.
  EXPECT_EQ(l->ContributionAt({5, 0, 1}), Color::Clear());   // outside the cone
  // On the axis, so only the range of 10 can exclude it.
  EXPECT_EQ(l->ContributionAt({0, 0, 11}), Color::Clear());  // beyond the range
  EXPECT_GT(l->ContributionAt({0, 0, 2}).r, l->ContributionAt({0, 0, 8}).r);
  EXPECT_EQ(Light::AllLit().size(), 1u);
  l->enabled = false;
  EXPECT_EQ(l->ContributionAt({0, 0, 5}), Color::Clear());
  // Switching the light off also takes it out of the list of lit lights, though its object still
  // exists.
  EXPECT_TRUE(Light::AllLit().empty());
}

}  // namespace
}  // namespace zen::test
