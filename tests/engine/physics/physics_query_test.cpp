// Ray casts: through screen points, against one collider, shapes, filters,
// sprite-sized boxes and meshes; pointer events on colliders.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/physics_support.h"

namespace zen::test {
namespace {

Camera* MakeMainCamera() {
  GameObject* g = GameObject::Create("cam");
  g->tag = "MainCamera";
  g->transform.localPosition = {0, 0, -10};
  auto* c = g->AddComponent<Camera>();
  c->orthographicSize = 5;
  return c;
}

GameObject* MakeSprite(const std::string& name, Vec3 position, Vec2 pivot, int px = 200) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = position;
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::FromTexture(Texture::Solid(name, px, px, Color::White()), 100, pivot);
  g->AddComponent<BoxCollider>();  // sized by the sprite
  return g;
}

std::string HitName(const std::optional<RaycastHit>& h) { return h ? h->gameObject->name : "-"; }

TEST(PhysicsRaycast, AScreenPointHitsTheNearestOfOverlappingSpritesWithin100Units) {
  Engine engine(QuietOptions());
  Camera* cam = MakeMainCamera();
  // "front" covers x -1..1; "back" (pivot at its corner) covers x 0..2 behind it.
  MakeSprite("front", {0, 0, 0}, {0.5f, 0.5f});
  MakeSprite("back", {0, -1, 2}, {0, 0});
  MakeBox("far", {-2.5f, 3, 95}, {1, 1, 1});
  engine.Step();

  struct Case {
    Vec3 world;
    float maxDistance;
    const char* expected;
  } cases[] = {
      {{-0.5f, 0, 0}, 100, "front"}, {{0.5f, 0, 0}, 100, "front"}, {{1.5f, 0, 0}, 100, "back"},
      {{1.5f, 1.2f, 0}, 100, "-"},   {{2.5f, 0, 0}, 100, "-"},     {{-2.5f, 3, 0}, 100, "-"},
      {{-2.5f, 3, 0}, 200, "far"},
  };
  for (const Case& c : cases) {
    Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(c.world));
    auto hit = Physics::Raycast(ray, c.maxDistance);
    EXPECT_EQ(HitName(hit), c.expected) << "at " << c.world << " within " << c.maxDistance;
  }
  // The hit is on the facing side of the slab over the sprite.
  auto hit = Physics::Raycast(cam->ScreenPointToRay(cam->WorldToScreenPoint({-0.5f, 0.25f, 0})), 100);
  ASSERT_TRUE(hit);
  ExpectVecNear(hit->point, {-0.5f, 0.25f, -BoxCollider::kSpriteDepth / 2});
  ExpectVecNear(hit->normal, {0, 0, -1});
  EXPECT_NEAR(hit->distance, 10 - cam->nearClipPlane - BoxCollider::kSpriteDepth / 2, 1e-4f);
}

TEST(PhysicsRaycast, PointAndNormalOnRotatedBoxesSpheresAndMeshes) {
  Engine engine(QuietOptions());
  MakeBox("turned", {0, 0, 0}, {2, 2, 2}, Quat::Euler(0, 45, 0));
  MakeSphere("ball", {10, 0, 0}, 1.5f);
  GameObject* ramp = GameObject::Create("ramp");
  ramp->transform.localPosition = {20, 0, 0};
  ramp->transform.localScale = {2, 1, 2};
  // A unit square rising from y=0 at x=-0.5 to y=1 at x=0.5.
  ramp->AddComponent<MeshCollider>()->SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 1, -0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 0, 0.5f}},
                                              {0, 1, 2, 0, 2, 3});
  const float s = std::sqrt(0.5f);
  struct Case {
    Vec3 origin, direction;
    const char* expected;
    Vec3 point, normal;
  } cases[] = {
      // Turned by 45 degrees, two faces look towards -z; left of the edge the
      // ray enters through the one that was -z, right of it through +x.
      {{-0.5f, 0, -10}, {0, 0, 1}, "turned", {-0.5f, 0, 0.5f - std::sqrt(2.0f)}, {-s, 0, -s}},
      {{0.5f, 0, -10}, {0, 0, 1}, "turned", {0.5f, 0, 0.5f - std::sqrt(2.0f)}, {s, 0, -s}},
      {{10, 10, 0}, {0, -1, 0}, "ball", {10, 1.5f, 0}, {0, 1, 0}},
      {{8, 0, 0}, {1, 0, 0}, "ball", {8.5f, 0, 0}, {-1, 0, 0}},
      // The ramp is scaled to 2 x 1 x 2: its middle is at height 0.5, rising 1 per 2.
      {{20, 5, 0}, {0, -1, 0}, "ramp", {20, 0.5f, 0}, Vec3{-1, 2, 0}.Normalized()},
      {{20.5f, 5, 0.9f}, {0, -1, 0}, "ramp", {20.5f, 0.75f, 0.9f}, Vec3{-1, 2, 0}.Normalized()},
      // From below, the normal still faces the ray.
      {{20, -5, 0}, {0, 1, 0}, "ramp", {20, 0.5f, 0}, Vec3{1, -2, 0}.Normalized()},
      {{20, 5, 1.1f}, {0, -1, 0}, "-", {}, {}},
      // Rays that start inside a box or sphere do not hit it.
      {{0, 0, 0}, {1, 0, 0}, "ball", {8.5f, 0, 0}, {-1, 0, 0}},
      {{10, 0, 0}, {0, 1, 0}, "-", {}, {}},
  };
  for (const Case& c : cases) {
    auto hit = Physics::Raycast({c.origin, c.direction.Normalized()});
    ASSERT_EQ(HitName(hit), c.expected) << "from " << c.origin << " along " << c.direction;
    if (!hit) continue;
    ExpectVecNear(hit->point, c.point);
    ExpectVecNear(hit->normal, c.normal);
    EXPECT_NEAR(hit->distance, Distance(c.origin, c.point), 1e-4f);
  }
}

TEST(PhysicsRaycast, ARayAgainstOneColliderIgnoresEverythingElse) {
  Engine engine(QuietOptions());
  GameObject* lid = MakeBox("lid", {0, 2, 0}, {4, 0.2f, 4});
  GameObject* die = MakeBox("die", {0, 0, 0}, {1, 1, 1});
  die->transform.localScale = {3, 3, 3};
  Ray down{{0, 6, 0}, {0, -1, 0}};
  EXPECT_EQ(HitName(Physics::Raycast(down)), "lid");
  auto hit = die->GetComponent<Collider>()->Raycast(down, 9);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, die->GetComponent<Collider>());
  ExpectVecNear(hit->point, {0, 1.5f, 0});
  EXPECT_FALSE(die->GetComponent<Collider>()->Raycast(down, 4.4f));
  // Directions need not be unit length; distances are in world units.
  auto longer = die->GetComponent<Collider>()->Raycast({{0, 6, 0}, {0, -5, 0}}, 4.6f);
  ASSERT_TRUE(longer);
  EXPECT_NEAR(longer->distance, 4.5f, 1e-5f);
  EXPECT_FALSE(lid->GetComponent<Collider>()->Raycast({{0, 6, 0}, {0, 1, 0}}, 100));
}

TEST(PhysicsRaycast, DisabledInactiveTriggerAndLayerFilters) {
  Engine engine(QuietOptions());
  GameObject* a = MakeBox("a", {0, 0, 1}, {1, 1, 0.5f});
  GameObject* b = MakeBox("b", {0, 0, 2}, {1, 1, 0.5f});
  GameObject* c = MakeBox("c", {0, 0, 3}, {1, 1, 0.5f});
  Ray ray{{0, 0, -5}, {0, 0, 1}};
  auto first = [&](int mask = Physics::kDefaultRaycastLayers,
                   QueryTriggerInteraction q = QueryTriggerInteraction::Collide) {
    return HitName(Physics::Raycast(ray, kInfinity, mask, q));
  };
  EXPECT_EQ(first(), "a");
  a->GetComponent<Collider>()->isTrigger = true;
  EXPECT_EQ(first(), "a");
  EXPECT_EQ(first(Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore), "b");
  a->GetComponent<Collider>()->enabled = false;
  EXPECT_EQ(first(), "b");
  b->SetActive(false);
  EXPECT_EQ(first(), "c");
  c->layer = Physics::kIgnoreRaycastLayer;
  EXPECT_EQ(first(), "-");
  EXPECT_EQ(first(Physics::kAllLayers), "c");
  c->layer = 5;
  EXPECT_EQ(first(1 << 4), "-");
  EXPECT_EQ(first(1 << 5), "c");
  b->SetActive(true);
  EXPECT_EQ(first(), "b");
  DestroyImmediate(b);
  EXPECT_EQ(first(), "c");
  // Bad input answers "no hit".
  EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, 0}}));
  EXPECT_FALSE(Physics::Raycast(ray, -1));
  EXPECT_FALSE(Physics::Raycast(ray, std::nanf("")));
}

TEST(PhysicsRaycast, ASpriteBoxFollowsTheSpriteAndTheTransform) {
  Engine engine(QuietOptions());
  GameObject* g = MakeSprite("button", {0, 0, 0}, {0.5f, 0.5f}, 100);  // 1 x 1 units
  auto* box = g->GetComponent<BoxCollider>();
  Ray at15{{1.5f, 0, -5}, {0, 0, 1}};
  EXPECT_FALSE(Physics::Raycast(at15));
  ExpectVecNear(box->bounds().extents, {0.5f, 0.5f, BoxCollider::kSpriteDepth / 2});
  // A wider sprite, then a scaled object, then a pivot at the left edge.
  g->GetComponent<SpriteRenderer>()->drawSize = {3.2f, 1};
  EXPECT_EQ(HitName(Physics::Raycast(at15)), "button");
  g->GetComponent<SpriteRenderer>()->drawSize = {};
  g->transform.localScale = {4, 1, 1};
  EXPECT_EQ(HitName(Physics::Raycast(at15)), "button");
  ExpectVecNear(box->bounds().extents, {2, 0.5f, BoxCollider::kSpriteDepth / 2});
  g->transform.localScale = {1, 1, 1};
  g->GetComponent<SpriteRenderer>()->sprite->pivot = {0, 0.5f};
  EXPECT_EQ(HitName(Physics::Raycast({{0.9f, 0, -5}, {0, 0, 1}})), "button");
  EXPECT_FALSE(Physics::Raycast({{-0.1f, 0, -5}, {0, 0, 1}}));
  // An explicit size wins over the sprite.
  box->size = Vec3{0.2f, 0.2f, 0.2f};
  box->center = {0, 0, 0};
  EXPECT_FALSE(Physics::Raycast({{0.5f, 0, -5}, {0, 0, 1}}));
  EXPECT_EQ(HitName(Physics::Raycast({{0.05f, 0, -5}, {0, 0, 1}})), "button");
  // Disabled: empty bounds at the object.
  box->enabled = false;
  EXPECT_EQ(box->bounds().Size(), Vec3{});
}

TEST(PhysicsRaycast, MeshTrianglesOutsideTheVertexListAreDroppedWithAnError) {
  Engine engine(QuietOptions());
  engine.log().StartCapture();
  GameObject* g = GameObject::Create("mesh");
  auto* mesh = g->AddComponent<MeshCollider>();
  mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 7, 0, -1, 3, 1});
  EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(engine.log().Contains("2 triangles point outside the vertex list"));
  EXPECT_TRUE(engine.log().Contains("10 triangle indices is not a multiple of three"));
  EXPECT_EQ(HitName(Physics::Raycast({{0.5f, 3, -0.5f}, {0, -1, 0}})), "mesh");  // the kept triangle
  EXPECT_FALSE(Physics::Raycast({{-0.5f, 3, 0.5f}, {0, -1, 0}}));              // the dropped one
  mesh->SetMesh({}, {});
  EXPECT_FALSE(Physics::Raycast({{0.5f, 3, -0.5f}, {0, -1, 0}}));
  engine.Step();  // an empty mesh is simply nothing to collide with
}

// Consumes the pointer as a GUI control would.
class PointerEater : public EngineModule {
 public:
  bool on = false;
  Engine* engine = nullptr;
  void BeginFrame() override {
    if (on) engine->input().ConsumePointer();
  }
};

TEST(PhysicsPointer, PressAndReleaseGoToTheObjectUnderThePress) {
  Engine engine(QuietOptions());
  auto* eater = engine.AddModule(std::make_unique<PointerEater>());
  eater->engine = &engine;
  Camera* cam = MakeMainCamera();
  Journal j;
  GameObject* left = MakeSprite("left", {-1.5f, 0, 0}, {0.5f, 0.5f});
  GameObject* right = MakeSprite("right", {1.5f, 0, 0}, {0.5f, 0.5f});
  Listen(left, j);
  Listen(right, j);
  auto screen = [&](Vec3 world) {
    Vec3 s = cam->WorldToScreenPoint(world);
    return Vec2{s.x, Screen::Height() - s.y};  // events count y from the top
  };
  auto press = [&](Vec3 world) { Input::Push({InputEvent::Type::PointerDown, screen(world)}); };
  auto release = [&](Vec3 world) { Input::Push({InputEvent::Type::PointerUp, screen(world)}); };

  press({-1.5f, 0, 0});
  engine.Step();
  release({1.5f, 0, 0});  // released over the other one: still the pressed object hears it
  engine.Step();
  press({0, 3, 0});  // nothing there
  engine.Step();
  release({0, 3, 0});
  engine.Step();
  press({1.5f, 0.5f, 0});
  release({1.5f, 0.5f, 0});  // both in one frame
  engine.Step();
  eater->on = true;
  press({-1.5f, 0, 0});
  engine.Step();
  release({-1.5f, 0, 0});
  engine.Step();
  eater->on = false;
  right->GetComponent<ContactProbe>()->SetEnabled(false);
  press({1.5f, 0, 0});
  engine.Step();
  release({1.5f, 0, 0});
  engine.Step();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"left down", "left up", "right down", "right up"}));
}

TEST(PhysicsPointer, APressedObjectDestroyedBeforeTheReleaseHearsNothing) {
  Engine engine(QuietOptions());
  Camera* cam = MakeMainCamera();
  Journal j;
  GameObject* g = MakeSprite("card", {0, 0, 0}, {0.5f, 0.5f});
  Listen(g, j);
  Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
  Input::Push({InputEvent::Type::PointerDown, {s.x, Screen::Height() - s.y}});
  engine.Step();
  Destroy(g);
  engine.Step();
  Input::Push({InputEvent::Type::PointerUp, {s.x, Screen::Height() - s.y}});
  engine.Step();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"card down"}));
}

TEST(PhysicsPointer, AMousePointerEntersAndLeavesTheObjectsUnderIt) {
  Engine engine(QuietOptions());
  Camera* cam = MakeMainCamera();
  Journal j;
  GameObject* left = MakeSprite("left", {-1.5f, 0, 0}, {0.5f, 0.5f});
  GameObject* right = MakeSprite("right", {1.5f, 0, 0}, {0.5f, 0.5f});
  Listen(left, j);
  Listen(right, j);
  auto screen = [&](Vec3 world) {
    Vec3 s = cam->WorldToScreenPoint(world);
    return Vec2{s.x, Screen::Height() - s.y};
  };
  auto move = [&](Vec3 world) {
    Input::Push({InputEvent::Type::PointerMove, screen(world)});
    engine.Step();
  };
  // A press without a move (a tap) hovers nothing.
  Input::Push({InputEvent::Type::PointerDown, screen({-1.5f, 0, 0})});
  Input::Push({InputEvent::Type::PointerUp, screen({-1.5f, 0, 0})});
  engine.Step();
  move({-1.5f, 0.1f, 0});
  move({-1.4f, 0, 0});  // still over it: nothing new
  move({1.5f, 0, 0});
  move({0, 3, 0});  // between them
  move({1.5f, 0, 0});
  right->SetActive(false);  // hidden under the pointer: no longer hit (and, hidden, hears nothing)
  engine.Step();
  right->SetActive(true);
  engine.Step();
  // A touch ends the hover: touch screens have no pointer resting anywhere.
  Input::Push({InputEvent::Type::TouchDown, screen({1.5f, 0, 0}), 0});
  engine.Step();
  Input::Push({InputEvent::Type::TouchUp, screen({1.5f, 0, 0}), 0});
  engine.Step();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"left down", "left up", "left enter", "left exit", "right enter",
                                               "right exit", "right enter", "right enter", "right exit", "right down",
                                               "right up"}));
}

}  // namespace
}  // namespace zen::test
