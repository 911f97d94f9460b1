// Physics costs: a fixed step with two dice on a table, a whole frame of it,
// and ray casts among 50 colliders (the machine's buttons, the memory cards).
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/physics/collider.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"

namespace zen {
namespace {

EngineOptions Quiet() { return QuietEngineOptions(1); }

GameObject* Box(const char* name, Vec3 at, Vec3 size) {
  GameObject* g = GameObject::Create(name);
  g->transform.localPosition = at;
  g->AddComponentWith<BoxCollider>([&](BoxCollider& b) { b.size = size; });
  return g;
}

struct DiceTable {
  Rng rng{7};
  Rigidbody* dice[2] = {};

  DiceTable() {
    Physics::SetGravity({0, -60, 0});
    Box("table", {0, -0.5f, 0}, {40, 1, 40});
    Box("wall+x", {20.5f, 5, 0}, {1, 12, 42});
    Box("wall-x", {-20.5f, 5, 0}, {1, 12, 42});
    Box("wall+z", {0, 5, 20.5f}, {42, 12, 1});
    Box("wall-z", {0, 5, -20.5f}, {42, 12, 1});
    for (auto*& d : dice) {
      GameObject* g = Box("die", {}, {1, 1, 1});
      g->transform.localScale = {3, 3, 3};
      d = g->AddComponent<Rigidbody>();
    }
    Throw();
  }
  // Both dice back up in the air, turned and thrown.
  void Throw() {
    for (int i = 0; i < 2; ++i) {
      Rigidbody* d = dice[i];
      d->transform.localPosition = {i * 4.0f - 2, 8, 0};
      d->transform.localRotation = Quat::Euler(360 * rng.Value(), 360 * rng.Value(), 360 * rng.Value());
      d->velocity = {};
      d->angularVelocity = {};
      d->AddForce(Vec3{rng.Range(-1.0f, 1.0f), -0.3f, rng.Range(-1.0f, 1.0f)}.Normalized() * 50, ForceMode::Impulse);
      d->AddTorque({-200 * rng.Value(), -200 * rng.Value(), -200 * rng.Value()}, ForceMode::Impulse);
    }
  }
};

// One fixed step while the dice fly, bounce and roll (thrown again every
// two seconds).
void BM_PhysicsStepTwoDiceAndTable(benchmark::State& state) {
  Engine engine(Quiet());
  DiceTable table;
  PhysicsWorld& physics = PhysicsWorld::Get();
  int n = 0;
  for (auto _ : state) {
    if (++n % 240 == 0) table.Throw();
    physics.Simulate(PhysicsWorld::kFixedTimeStep);
  }
  state.counters["bodies+colliders"] = physics.ObjectCount();
}
BENCHMARK(BM_PhysicsStepTwoDiceAndTable)->Unit(benchmark::kMicrosecond);

// The same once both dice lie still on the table.
void BM_PhysicsStepTwoDiceAtRest(benchmark::State& state) {
  Engine engine(Quiet());
  DiceTable table;
  PhysicsWorld& physics = PhysicsWorld::Get();
  for (int i = 0; i < 1200; ++i) physics.Simulate(PhysicsWorld::kFixedTimeStep);
  for (auto _ : state) physics.Simulate(PhysicsWorld::kFixedTimeStep);
  state.counters["sleeping"] = table.dice[0]->IsSleeping() + table.dice[1]->IsSleeping();
}
BENCHMARK(BM_PhysicsStepTwoDiceAtRest)->Unit(benchmark::kMicrosecond);

// A whole 60 Hz engine frame of the dice scene: two fixed steps plus the
// rest of the frame.
void BM_FrameTwoDiceAndTable(benchmark::State& state) {
  Engine engine(Quiet());
  DiceTable table;
  int n = 0;
  for (auto _ : state) {
    if (++n % 120 == 0) table.Throw();
    engine.Step();
  }
}
BENCHMARK(BM_FrameTwoDiceAndTable)->Unit(benchmark::kMicrosecond);

// 50 sprite-sized buttons in a 10 x 5 grid; rays from the camera at the
// buttons' centres (hits) and between them (misses).
struct ButtonWall {
  std::vector<Ray> hits, misses;
  std::vector<Collider*> colliders;
  ButtonWall() {
    for (int i = 0; i < 50; ++i) {
      Vec3 at{(i % 10) * 1.2f - 5.4f, (i / 10) * 1.2f - 2.4f, 0};
      colliders.push_back(Box("button", at, {1, 1, 0.2f})->GetComponent<Collider>());
      hits.push_back({at + Vec3{0.1f, -0.1f, -10}, {0, 0, 1}});
      misses.push_back({at + Vec3{0.6f, 0.6f, -10}, {0, 0, 1}});
    }
  }
};

void BM_Raycast50Colliders(benchmark::State& state) {
  Engine engine(Quiet());
  ButtonWall wall;
  const auto& rays = state.range(0) ? wall.hits : wall.misses;
  engine.Step();
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto hit = Physics::Raycast(rays[i++ % rays.size()], 100);
    found += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit rate"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_Raycast50Colliders)->Arg(1)->Arg(0)->ArgName("hit")->Unit(benchmark::kNanosecond);

// The same when game code has moved every collider before each ray (a
// turning wheel): each query first brings all 50 up to date.
void BM_Raycast50CollidersAllMoving(benchmark::State& state) {
  Engine engine(Quiet());
  ButtonWall wall;
  engine.Step();
  size_t i = 0;
  for (auto _ : state) {
    for (Collider* c : wall.colliders) c->transform.localPosition.z = static_cast<float>(i % 2) * 0.01f;
    auto hit = Physics::Raycast(wall.hits[i++ % wall.hits.size()], 100);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_Raycast50CollidersAllMoving)->Unit(benchmark::kNanosecond);

void BM_RaycastOneCollider(benchmark::State& state) {
  Engine engine(Quiet());
  ButtonWall wall;
  Collider* c = wall.colliders[17];
  Ray ray = wall.hits[17];
  for (auto _ : state) benchmark::DoNotOptimize(c->Raycast(ray, 100));
}
BENCHMARK(BM_RaycastOneCollider)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zen
