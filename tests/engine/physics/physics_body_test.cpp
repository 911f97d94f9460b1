// Rigid bodies: a thrown die coming to rest and read with a ray, the same
// seed giving the same throw, fixed steps whatever the frame rate, forces and
// torques, gravity per scene, sleeping, kinematic bodies and teleports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/random.h"
#include "tests/engine/physics_support.h"

namespace zen::test {
namespace {

// The table top lies at y = 0, since a box of height 1 is centred at -0.5. The walls' inner faces
// stand at 20 on each side and reach up to y = 11; their length of 42 closes the corners.
void BuildTable() {
  MakeBox("table", {0, -0.5f, 0}, {40, 1, 40});
  MakeBox("wall+x", {20.5f, 5, 0}, {1, 12, 42});
  MakeBox("wall-x", {-20.5f, 5, 0}, {1, 12, 42});
  MakeBox("wall+z", {0, 5, 20.5f}, {42, 12, 1});
  MakeBox("wall-z", {0, 5, -20.5f}, {42, 12, 1});
}

// A cube of side 1 scaled to 3, dropped turned at random and thrown with a
// random impulse and torque, as the dice game throws.
GameObject* ThrowDie(Rng& rng, Vec3 at) {
  GameObject* die = MakeBox("die", at, {1, 1, 1},
                            Quat::Euler(360 * rng.Value(), 360 * rng.Value(), 360 * rng.Value()));
  die->transform.localScale = {3, 3, 3};
  auto* rb = die->AddComponent<Rigidbody>();
  // The length of the scale (3, 3, 3), about 5.2, makes the torque grow with the size of the die.
  const float m = die->transform.localScale.Length();
  // The fixed downward part keeps the vector from having zero length, so it can be normalised for
  // any draw.
  Vec3 dir = Vec3{rng.Range(-1.0f, 1.0f), -0.3f, rng.Range(-1.0f, 1.0f)}.Normalized();
  rb->AddForce(dir * rng.Range(20.0f, 60.0f), ForceMode::Impulse);
  rb->AddTorque({-50 * rng.Value() * m, -50 * rng.Value() * m, -50 * rng.Value() * m}, ForceMode::Impulse);
  return die;
}

// What one run left behind. Position and rotation are filled in even when the die did not come to
// rest; localUp means something only when read is true.
struct Settled {
  int frames = -1;  // frames until the die came to rest; -1 if it never did
  Vec3 position;
  Quat rotation;
  Vec3 localUp;     // the ray's hit from above, in the die's frame, normalised
  Vec3 trueUp;      // the world's up in the die's frame
  bool read = false;
};

// Both speeds must be low. A single frame can pass by chance, for instance at a turning point, so
// the caller asks for several in a row.
bool AtRest(const Rigidbody& rb) { return rb.velocity.Length() < 0.1f && rb.angularVelocity.Length() < 0.1f; }

Settled RunUntilRest(Engine& engine, GameObject* die, int maxFrames) {
  Settled s;
  auto* rb = die->GetComponent<Rigidbody>();
  int still = 0;
  for (int f = 1; f <= maxFrames; ++f) {
    engine.Step();
    // One moving frame sets the count back to zero. Ten still frames in succession are needed, so
    // frames includes those ten.
    still = AtRest(*rb) ? still + 1 : 0;
    if (still == 10) {
      s.frames = f;
      break;
    }
  }
  s.position = die->transform.Position();
  s.rotation = die->transform.Rotation();
  const float m = die->transform.localScale.Length();
  // The ray starts two scale lengths above the centre, about 10.4, outside the cube however it is
  // turned, and is long enough to pass the centre. It is cast against the die's own collider, so
  // walls and other dice cannot get in its way.
  Ray down{s.position + Vec3{0, 2 * m, 0}, {0, -1, 0}};
  if (auto hit = die->GetComponent<Collider>()->Raycast(down, 3 * m)) {
    s.read = true;
    // The inverse transform also undoes the scale. A die lying flat with its centre at 1.5 is hit
    // at y = 3, which is 0.5 along one local axis and becomes a unit axis once normalised.
    s.localUp = die->transform.InverseTransformPoint(hit->point).Normalized();
  }
  s.trueUp = s.rotation.Inverse() * Vec3::Up();
  return s;
}

// Compares bytes instead of using a tolerance, because a repeated throw should be identical. The
// two up vectors are left out since they follow from position and rotation.
bool SameBits(const Settled& a, const Settled& b) {
  return a.frames == b.frames && std::memcmp(&a.position, &b.position, sizeof(Vec3)) == 0 &&
         std::memcmp(&a.rotation, &b.rotation, sizeof(Quat)) == 0;
}

TEST(PhysicsBodies, AThrownDieComesToRestUnderStrongGravityAndItsTopFaceReadsWithARay) {
  for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    Engine engine(QuietOptions());
    Physics::SetGravity({0, -60, 0});
    BuildTable();
    Rng rng(seed);
    GameObject* die = ThrowDie(rng, {0, 8, 0});
    Settled s = RunUntilRest(engine, die, 600);  // ten seconds at most
    ASSERT_GT(s.frames, 0) << "seed " << seed << " still moving at " << die->GetComponent<Rigidbody>()->velocity;
    // Half the side of 3 above the table top. A die leaning on a wall or lying outside the table
    // would give another height.
    EXPECT_NEAR(s.position.y, 1.5f, 0.05f) << "seed " << seed;
    ASSERT_TRUE(s.read) << "seed " << seed;
    // Flat on a face, and the ray tells which.
    ExpectVecNear(s.localUp, s.trueUp, 0.02f);
    // When a face lies flat, the world's up runs along one local axis, so one component is close
    // to 1 in size. The limit of 0.999 allows a tilt of about 2.5 degrees.
    float top = std::max({std::fabs(s.trueUp.x), std::fabs(s.trueUp.y), std::fabs(s.trueUp.z)});
    EXPECT_GT(top, 0.999f) << "seed " << seed;
  }
}

TEST(PhysicsBodies, TheSameSeedGivesTheSameThrowInAFreshEngineAndOnASecondVisit) {
  auto registerScenes = [](Engine& engine, uint64_t seed) {
    engine.scenes().Register("dice", [seed](Scene&) {
      Physics::SetGravity({0, -60, 0});
      BuildTable();
      // The generator is made inside the loader, so each visit to the scene starts again from the
      // seed. The second die continues the first one's sequence and therefore flies differently.
      Rng rng(seed);
      ThrowDie(rng, {-3, 8, 2});
      ThrowDie(rng, {3, 9, -2});
    });
    engine.scenes().Register("lobby", [](Scene&) { MakeBox("sofa", {0, 0, 0}, {2, 1, 1}); });
  };
  auto play = [](Engine& engine) {
    std::vector<Settled> out;
    engine.LoadSceneNow("dice");
    // Both dice fly together for 300 frames before the waiting starts. The second die's wait
    // begins after the first one's has ended, so frames depends on this order, which is the same
    // in all runs.
    for (int f = 0; f < 300; ++f) engine.Step();
    for (GameObject* g : engine.world().ActiveScene().Objects())
      if (g->name == "die") out.push_back(RunUntilRest(engine, g, 600));
    return out;
  };
  std::vector<Settled> first, again, fresh, other;
  {
    // The inner blocks destroy one engine before the next is made. Calls such as
    // Physics::SetGravity name no engine, so two should not be alive together here.
    Engine engine(QuietOptions());
    registerScenes(engine, 42);
    first = play(engine);
    // Another scene with its own object and 30 frames comes between the two visits, so anything
    // carried over from it would show up in the second throw.
    engine.LoadSceneNow("lobby");
    for (int f = 0; f < 30; ++f) engine.Step();
    again = play(engine);
  }
  {
    Engine engine(QuietOptions());
    registerScenes(engine, 42);
    fresh = play(engine);
  }
  {
    Engine engine(QuietOptions());
    registerScenes(engine, 43);
    other = play(engine);
  }
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(again.size(), 2u);
  ASSERT_EQ(fresh.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(first[i].frames, 0);
    EXPECT_TRUE(SameBits(first[i], again[i])) << first[i].position << " vs " << again[i].position;
    EXPECT_TRUE(SameBits(first[i], fresh[i])) << first[i].position << " vs " << fresh[i].position;
  }
  // Guards the checks above: if seed 43 gave the same result too, equality would prove nothing. It
  // is enough for one of the two dice to differ.
  EXPECT_FALSE(SameBits(first[0], other[0]) && SameBits(first[1], other[1]));
}

TEST(PhysicsBodies, FixedStepsMakeTheResultIndependentOfTheFrameRate) {
  std::optional<Vec3> position, velocity;
  // The first rate supplies the reference and the others must match it exactly. With 120 steps a
  // second, 30 frames take four steps each, while at 240 some frames take none.
  for (float dt : {1 / 30.0f, 1 / 60.0f, 1 / 144.0f, 1 / 240.0f}) {
    Engine engine(QuietOptions());
    GameObject* g = GameObject::Create("ball");  // a body without a collider still falls
    auto* rb = g->AddComponent<Rigidbody>();
    rb->velocity = {1, 0, 0};
    auto* physics = PhysicsWorld::Find();
    ASSERT_NE(physics, nullptr);
    int64_t before = physics->StepCount();
    // Rounded because 1 / dt in floating point can come out just below the whole number, and
    // cutting it off would lose a frame.
    int frames = static_cast<int>(std::lround(1 / dt));
    for (int f = 0; f < frames; ++f) engine.Step(dt);
    EXPECT_EQ(physics->StepCount() - before, 120) << "dt " << dt;
    if (!position) {
      position = g->transform.Position();
      velocity = rb->velocity;
      // 120 steps of semi-implicit Euler: v = g t exactly, y = -g h^2 (1 + ... + 120).
      EXPECT_NEAR(velocity->y, -9.81f, 1e-3f);
      // The steps 1 to 120 sum to 7260, giving about -4.946. The continuous formula gives -4.905,
      // outside the tolerance, so this pins down the integration method as well.
      EXPECT_NEAR(position->y, -9.81f / 14400 * 7260, 1e-3f);
      EXPECT_NEAR(position->x, 1, 1e-4f);
    } else {
      // Compared without a tolerance: the same number of equal steps leaves no room for a rounding
      // difference.
      EXPECT_EQ(g->transform.Position(), *position) << "dt " << dt;
      EXPECT_EQ(rb->velocity, *velocity) << "dt " << dt;
    }
  }
}

TEST(PhysicsBodies, ForcesAndTorquesChangeVelocitiesByMassAndInertia) {
  enum class Push { Impulse, VelocityChange, ForceForOneSecond, AccelerationForOneSecond, TorqueImpulse, HugeTorque };
  for (float mass : {0.5f, 1.0f, 4.0f}) {
    for (Push push : {Push::Impulse, Push::VelocityChange, Push::ForceForOneSecond, Push::AccelerationForOneSecond,
                      Push::TorqueImpulse, Push::HugeTorque}) {
      Engine engine(QuietOptions());
      GameObject* g = MakeBox("cube", {0, 0, 0}, {1, 1, 1});
      auto* rb = g->AddComponent<Rigidbody>();
      rb->mass = mass;
      // Gravity and angular drag are switched off so that the push alone decides the final
      // velocities.
      rb->useGravity = false;
      rb->angularDrag = 0;
      engine.Step();
      Vec3 v, w;  // expected
      int frames = 1;
      switch (push) {
        case Push::Impulse:
          rb->AddForce({3, 0, 0}, ForceMode::Impulse);
          // The same impulse gives 6 at mass 0.5 and 0.75 at mass 4; the velocity change below
          // gives 3 for all masses.
          v = {3 / mass, 0, 0};
          break;
        case Push::VelocityChange:
          rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
          v = {3, 0, 0};
          break;
        case Push::ForceForOneSecond:
        // Nothing is applied yet: these two need their push renewed in each frame, which the loop
        // below does.
        case Push::AccelerationForOneSecond: frames = 60; break;
        case Push::TorqueImpulse:
          // A unit cube's inertia is m / 6 about every axis.
          rb->AddTorque({0, 0.5f, 0}, ForceMode::Impulse);
          w = {0, 0.5f * 6 / mass, 0};
          break;
        case Push::HugeTorque:
          rb->AddTorque({0, 0, 100}, ForceMode::Impulse);
          // Without a limit the spin would be 100 * 6 / mass, or 150 even for the heaviest cube,
          // so the body's maximum decides.
          w = {0, 0, rb->maxAngularVelocity};
          break;
      }
      for (int f = 0; f < frames; ++f) {
        // A plain force lasts for one frame and is then dropped. Sixty frames of 2 make one
        // second, so mass 0.5 ends at 4; a force that was kept would give far more.
        if (push == Push::ForceForOneSecond) rb->AddForce({2, 0, 0});
        if (push == Push::AccelerationForOneSecond) rb->AddForce({2, 0, 0}, ForceMode::Acceleration);
        engine.Step();
      }
      if (push == Push::ForceForOneSecond) v = {2 / mass, 0, 0};
      if (push == Push::AccelerationForOneSecond) v = {2, 0, 0};
      ExpectVecNear(rb->velocity, v, 1e-3f);
      ExpectVecNear(rb->angularVelocity, w, 1e-3f);
    }
  }
}

TEST(PhysicsBodies, GravityBelongsToTheSceneAndCanBeRestored) {
  Engine engine(QuietOptions());
  engine.scenes().Register("dice", [](Scene&) {
    Physics::SetGravity({0, -60, 0});
    GameObject::Create("stone")->AddComponent<Rigidbody>();
  });
  engine.scenes().Register("lobby", [](Scene&) {});
  EXPECT_EQ(Physics::Gravity(), Physics::kDefaultGravity);
  engine.LoadSceneNow("dice");
  EXPECT_EQ(Physics::Gravity(), (Vec3{0, -60, 0}));
  for (int f = 0; f < 30; ++f) engine.Step();
  // Half a second at -60 gives -30, which shows that the body really uses the gravity its scene
  // has set.
  EXPECT_NEAR(GameObject::Find("stone")->GetComponent<Rigidbody>()->velocity.y, -30, 1e-2f);
  // The lobby sets no gravity of its own, so the default must come back through the load itself.
  engine.LoadSceneNow("lobby");
  EXPECT_EQ(Physics::Gravity(), Physics::kDefaultGravity);
  Physics::SetGravity({0, -1, 0});
  Physics::RestoreGravity();
  EXPECT_EQ(Physics::Gravity(), Physics::kDefaultGravity);
}

TEST(PhysicsBodies, PersistentBodiesAndContactsCarryOnIntoTheNextScenesWorld) {
  Engine engine(QuietOptions());
  engine.scenes().Register("a", [](Scene&) { MakeBox("floorA", {0, -0.5f, 0}, {10, 1, 10}); });
  engine.scenes().Register("b", [](Scene&) { MakeBox("floorB", {0, -10.5f, 0}, {10, 1, 10}); });
  engine.LoadSceneNow("a");
  Journal j;
  GameObject* ball = MakeSphere("ball", {0, 5, 0}, 0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  GameObject* post = MakeBox("post", {5, 3, 5}, {1, 1, 1});
  // The post reaches up to 3.5 and the sign starts at 3.4, so the two overlap by 0.1 from the
  // beginning and stay in contact through the scene change.
  GameObject* sign = MakeBox("sign", {5, 3.9f, 5}, {1, 1, 1});
  for (GameObject* g : {ball, post, sign}) DontDestroyOnLoad(g);
  Listen(ball, j);
  Listen(post, j);
  // After half a second the ball has fallen a little over one unit and is still in the air, so the
  // change of scene catches it in flight.
  for (int f = 0; f < 30; ++f) engine.Step();
  Vec3 v = rb->velocity, p = ball->transform.Position();
  engine.LoadSceneNow("b");
  engine.Step();
  // One more frame of gravity on top of the old speed: the body is carried over moving, neither
  // stopped nor started afresh.
  EXPECT_NEAR(rb->velocity.y, v.y - 9.81f / 60, 1e-3f);
  EXPECT_LT(ball->transform.Position().y, p.y);
  for (int f = 0; f < 120; ++f) engine.Step();
  // The second floor's top is at -10 and the radius is 0.5. The first floor went with its scene,
  // or the ball would have stopped at 0.5.
  EXPECT_NEAR(ball->transform.Position().y, -9.5f, 0.02f);
  // The posts touched all along: one beginning, never a second.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"post collision+ sign", "ball collision+ floorB"}));
}

// A unit cube as a triangle mesh.
void CubeMesh(MeshCollider& m) {
  std::vector<Vec3> v;
  // The three bits of i choose the signs of x, y and z, so corner 5 is (0.5, -0.5, 0.5). The
  // indices below form two triangles for each face, starting with 0, 1, 3 and 0, 3, 2 at z = -0.5.
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  m.SetMesh(v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
}

TEST(PhysicsBodies, BoxesAndMeshesRestOnBoxAndMeshFloors) {
  enum class Shape { Box, ConvexMesh, ConcaveMesh };
  for (bool meshFloor : {false, true}) {
    for (Shape shape : {Shape::Box, Shape::ConvexMesh, Shape::ConcaveMesh}) {
      Engine engine(QuietOptions());
      engine.log().StartCapture();
      GameObject* floor = GameObject::Create("floor");
      if (meshFloor) {
        floor->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3});
      } else {
        // Puts the top of the box at y = 0, level with the flat mesh, so one expected resting
        // height serves both floors.
        floor->transform.localPosition = {0, -0.5f, 0};
        floor->AddComponentWith<BoxCollider>([](BoxCollider& b) { b.size = Vec3{10, 1, 10}; });
      }
      GameObject* g = GameObject::Create("body");
      g->transform.localPosition = {0, 2, 0};
      if (shape == Shape::Box) {
        g->AddComponent<BoxCollider>();
      } else {
        auto* m = g->AddComponent<MeshCollider>();
        m->convex = shape == Shape::ConvexMesh;
        CubeMesh(*m);
      }
      g->AddComponent<Rigidbody>();
      for (int f = 0; f < 120; ++f) engine.Step();
      EXPECT_NEAR(g->transform.Position().y, 0.5f, 0.02f) << meshFloor << " " << static_cast<int>(shape);
      // The message must appear for the concave body and for no other. The mesh floor has no
      // Rigidbody and must not cause it, which the box on the mesh floor checks.
      EXPECT_EQ(engine.log().Contains("is not convex; it collides as its convex hull"), shape == Shape::ConcaveMesh);
    }
  }
}

TEST(PhysicsBodies, ARestingBodyFallsAsleepAndWakesWhenPushed) {
  Engine engine(QuietOptions());
  MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* g = MakeBox("crate", {0, 1, 0}, {1, 1, 1});
  auto* rb = g->AddComponent<Rigidbody>();
  int f = 0;
  // The limit of 600 frames turns a body that does not fall asleep into a failed check instead of
  // an endless loop.
  while (!rb->IsSleeping() && f < 600) {
    engine.Step();
    ++f;
  }
  ASSERT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->velocity, Vec3{});
  EXPECT_NEAR(g->transform.Position().y, 0.5f, 0.02f);
  rb->AddForce({0, 5, 0}, ForceMode::Impulse);
  // Checked before the next step, because the push itself has to wake the body.
  EXPECT_FALSE(rb->IsSleeping());
  engine.Step();
  EXPECT_GT(rb->velocity.y, 3);
  // The crate is still moving upwards here, so this also shows that sleep can be forced on a body
  // in motion.
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
}

TEST(PhysicsBodies, AKinematicPlatformFollowsItsTransformAndCarriesABox) {
  Engine engine(QuietOptions());
  GameObject* lift = MakeBox("lift", {0, 0, 0}, {4, 0.5f, 4});
  auto* liftBody = lift->AddComponent<Rigidbody>();
  liftBody->isKinematic = true;
  GameObject* box = MakeBox("box", {0, 0.75f, 0}, {1, 1, 1});
  box->AddComponent<Rigidbody>();
  for (int f = 0; f < 60; ++f) engine.Step();
  float restY = box->transform.Position().y;
  EXPECT_NEAR(restY, 0.75f, 0.03f);
  for (int f = 1; f <= 60; ++f) {
    // The platform is moved by writing its transform, 1/60 of a unit per frame, so it rises one
    // unit in a second and the box has to be lifted along by contact.
    lift->transform.localPosition.y = f / 60.0f;
    engine.Step();
    EXPECT_EQ(lift->transform.Position().y, f / 60.0f);  // not moved by gravity or the box
  }
  for (int f = 0; f < 30; ++f) engine.Step();
  EXPECT_NEAR(box->transform.Position().y, restY + 1, 0.05f);
  // A ray sees the lift where its transform put it.
  auto hit = Physics::Raycast({{1.5f, 5, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, lift);
  EXPECT_NEAR(hit->point.y, 1.25f, 1e-4f);
}

TEST(PhysicsBodies, MovingABodyByItsTransformTeleportsItAndKeepsItsVelocity) {
  Engine engine(QuietOptions());
  GameObject* g = MakeBox("puck", {0, 0, 0}, {1, 1, 1});
  auto* rb = g->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->velocity = {1, 0, 0};
  engine.Step();
  EXPECT_NEAR(g->transform.Position().x, 1 / 60.0f, 1e-5f);
  g->transform.localPosition = {10, 2, 0};
  // A query in between sees the new place at once.
  EXPECT_EQ(Physics::Raycast({{10, 10, 0}, {0, -1, 0}})->gameObject, g);
  engine.Step();
  // The jump of ten units must not be read as motion: after it the puck travels on by one ordinary
  // frame's distance at its old speed.
  ExpectVecNear(g->transform.Position(), {10 + 1 / 60.0f, 2, 0}, 1e-5f);
  ExpectVecNear(rb->velocity, {1, 0, 0}, 1e-5f);
}

TEST(PhysicsBodies, AnInactiveDieWaitsAndFliesWhenActivatedAndPushed) {
  Engine engine(QuietOptions());
  MakeBox("floor", {0, -0.5f, 0}, {30, 1, 30});
  GameObject* die = GameObject::Create("die");
  die->transform.localPosition = {0, 3, 0};
  auto* rb = die->AddComponent<Rigidbody>();  // the collider comes second
  die->AddComponent<BoxCollider>();
  die->SetActive(false);
  for (int f = 0; f < 30; ++f) engine.Step();
  // Thirty inactive frames leave the die exactly where it was put, with no fall stored up for
  // later.
  EXPECT_EQ(die->transform.Position(), (Vec3{0, 3, 0}));
  die->SetActive(true);
  // Pushed after activation. At 4 units a second for about three seconds it slides at most 12
  // units, so it cannot leave a floor that reaches 15 from the centre.
  rb->AddForce({0, 0, 4}, ForceMode::Impulse);
  engine.Step();
  EXPECT_NEAR(rb->velocity.z, 4, 1e-3f);
  for (int f = 0; f < 180; ++f) engine.Step();
  EXPECT_NEAR(die->transform.Position().y, 0.5f, 0.02f);  // landed on its collider
}

}  // namespace
}  // namespace zen::test
