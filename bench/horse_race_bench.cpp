// The horse race: one whole race of the simulation the slot math tool runs,
// a headless frame of the race scene mid-race, and a software-rendered
// frame of it.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "game/minigames/horse_race/game.h"
#include "game/minigames/horse_race/race_sim.h"
#include "game/scenes/horse_race_scene.h"
#include "game/scenes/register_scenes.h"

namespace zen {
namespace {

void BM_SimulateRace(benchmark::State& state) {
  Rng rng(1);
  int64_t frames = 0;
  for (auto _ : state) {
    const horse_race::RaceResult r = horse_race::SimulateRace(rng);
    frames += r.frames;
    benchmark::DoNotOptimize(r.places);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulateRace)->Unit(benchmark::kMicrosecond);

struct Race {
  Engine engine{[] {
    EngineOptions o = QuietEngineOptions(3);
    o.logToFile = false;
    return o;
  }()};
  Race() {
    InstallPresentation(engine);
    InstallGame(engine);
    engine.LoadSceneNow(kHorseRaceScene);
    engine.Step();
    FindObjectOfType<horse_race::Game>()->ButtonHorseBlue();
    for (int i = 0; i < 240; ++i) engine.Step();  // the field is strung out
  }
};

void BM_HorseRaceHeadlessFrame(benchmark::State& state) {
  Race r;
  for (auto _ : state) r.engine.Step();
}
BENCHMARK(BM_HorseRaceHeadlessFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_HorseRaceSoftwareFrame(benchmark::State& state) {
  HeadlessBackend backend;
  Race r;
  backend.Attach(r.engine);
  OffscreenRenderer offscreen(backend.Fonts(), {480, 800}, 1);
  offscreen.Render(r.engine);
  for (auto _ : state) {
    r.engine.Step();
    offscreen.Render(r.engine);
  }
}
BENCHMARK(BM_HorseRaceSoftwareFrame)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zen
