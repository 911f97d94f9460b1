// What a window on the software renderer spends on the slot machine: a
// step of a still screen, a step with a look at its frame (which finds
// nothing new), and a frame of a spin drawn whole or only where it changed.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "game/profile/user_data.h"
#include "game/scenes/register_scenes.h"
#include "game/slots/vegas_slots.h"

namespace zen {
namespace {

struct Window {
  HeadlessBackend backend;
  Engine engine{[] {
    EngineOptions o = QuietEngineOptions(7);
    o.logToFile = false;
    return o;
  }()};
  OffscreenRenderer target{backend.Fonts(), {480, 800}, 1};
  SdlDrawer drawer{target.Renderer(), backend.Fonts()};
  VegasSlots* machine = nullptr;
  Window() {
    backend.Attach(engine);
    InstallPresentation(engine);
    InstallGame(engine);
    engine.LoadSceneNow("Marlowen");
    engine.Step();
    machine = FindObjectOfType<VegasSlots>();
    FindUserData()->coins = 1e9;
    drawer.SetPartialRedraw(true);
    drawer.DrawFrame(engine, {});
  }
  void SpinIfIdle() {
    if (!machine->spinning) machine->StartRoutine(machine->Spin(machine->GetTotalBet() * machine->LineCount()));
  }
};

void BM_MarlowenStillStep(benchmark::State& state) {
  Window w;
  for (auto _ : state) w.engine.Step();
}
BENCHMARK(BM_MarlowenStillStep)->Unit(benchmark::kMicrosecond);

void BM_MarlowenStillStepAndLook(benchmark::State& state) {
  Window w;
  int drawn = 0;
  for (auto _ : state) {
    w.engine.Step();
    drawn += w.drawer.DrawFrameIfChanged(w.engine, {});
  }
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MarlowenStillStepAndLook)->Unit(benchmark::kMicrosecond);

// A spin after spin, every frame looked at and drawn as a window does:
// "partial:1" redraws what changed, "partial:0" every frame whole.
void BM_MarlowenSpinningWindowFrame(benchmark::State& state) {
  Window w;
  w.drawer.SetPartialRedraw(state.range(0) == 1);
  double area = 0;
  for (auto _ : state) {
    w.SpinIfIdle();
    w.engine.Step();
    if (w.drawer.DrawFrameIfChanged(w.engine, {})) {
      double px = 0;
      for (const SDL_Rect& r : w.drawer.LastDamage()) px += double(r.w) * r.h;
      area += w.drawer.LastDamage().empty() ? 1 : px / (480.0 * 800.0);
    }
    SDL_RenderFlush(w.target.Renderer());
  }
  state.counters["drawn_share"] = benchmark::Counter(area, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MarlowenSpinningWindowFrame)->ArgName("partial")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->Iterations(3000);

}  // namespace
}  // namespace zen
