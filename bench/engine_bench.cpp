// Engine costs: a busy frame, object churn, and a store commit.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_support.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zen {
namespace {

EngineOptions Quiet() { return QuietEngineOptions(1); }

class Busy : public Behaviour {
 public:
  float acc = 0;
  void Start() override { StartRoutine(Tick()); }
  void Update() override { acc += Time::DeltaTime(); }
  // An endless coroutine: each pass moves the object and then suspends, so every instance adds a
  // resume to the frame on top of its Update.
  Routine Tick() {
    for (;;) {
      transform.localPosition.y += 0.01f;
      co_await NextFrame();
    }
  }
};

void BM_FrameWith1000BehavioursAndRoutines(benchmark::State& state) {
  Engine engine(Quiet());
  for (int i = 0; i < 1000; ++i) GameObject::Create("b" + std::to_string(i))->AddComponent<Busy>();
  // An untimed step first, so that first-frame work stays out of the measurement.
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWith1000BehavioursAndRoutines)->Unit(benchmark::kMicrosecond);

void BM_Create1000AndDestroy(benchmark::State& state) {
  Engine engine(Quiet());
  // Allocated once outside the loop, so the timing covers the objects and not this array.
  std::vector<GameObject*> objs(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) objs[i] = GameObject::Create("o");
    for (GameObject* g : objs) Destroy(g);
    engine.Step();
  }
}
BENCHMARK(BM_Create1000AndDestroy)->Unit(benchmark::kMicrosecond);

void BM_Save50ChangedKeys(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "zen-bench-prefs";
  // Clears what an interrupted run may have left, so each run starts with an empty folder.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the store before its folder is deleted.
    PrefsStore store(dir / "p.sqlite");
    int round = 0;
    for (auto _ : state) {
      // A new value each round makes all 50 keys differ from what was saved before.
      ++round;
      for (int k = 0; k < 50; ++k) store.SetInt("key" + std::to_string(k), round);
      store.Save();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save50ChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zen
