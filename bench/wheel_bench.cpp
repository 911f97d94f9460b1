// The wheel scene: a headless frame while the wheel turns (the spin step and
// the contacts of 16 segment triggers and 48 rim dots against the pointer),
// and a software-rendered frame of the turning wheel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/bench_support.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "game/minigames/wheel/spin_wheel.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "game/scenes/register_scenes.h"
#include "game/scenes/wheel_scene.h"

namespace zen {
namespace {

using namespace Vantrel;

EngineOptions Quiet() {
  EngineOptions o = QuietEngineOptions(7);
  o.logToFile = false;
  return o;
}

struct Wheel {
  Engine engine{Quiet()};
  SpinWheel* wheel = nullptr;
  Wheel() {
    InstallPresentation(engine);
    InstallGame(engine);
    engine.LoadSceneNow(kWheelScene);
    engine.Step();
    wheel = SpinWheel::Instance();
  }
  // A fresh spin whenever the last has ended, as a player taking turn after turn.
  void SpinIfIdle() {
    if (wheel->spinning) return;
    wheel->WheelAnimation(false);
    wheel->StartRoutine(wheel->SpinTheWheel(5, StopAngle(3, 1, 7, wheel->anglePerItem) + wheel->WheelAngle()));
  }
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_WheelFrameWhileSpinning(benchmark::State& state) {
  Wheel w;
  std::vector<double> micros;
  micros.reserve(1 << 15);
  for (auto _ : state) {
    w.SpinIfIdle();
    const auto t0 = std::chrono::steady_clock::now();
    w.engine.Step();
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p95_us"] = Percentile(micros, 0.95);
}
BENCHMARK(BM_WheelFrameWhileSpinning)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_WheelSoftwareFrameWhileSpinning(benchmark::State& state) {
  HeadlessBackend backend;
  Wheel w;
  backend.Attach(w.engine);
  OffscreenRenderer offscreen(backend.Fonts(), {480, 800}, 1);
  offscreen.Render(w.engine);
  for (auto _ : state) {
    w.SpinIfIdle();
    w.engine.Step();
    offscreen.Render(w.engine);
  }
  state.counters["triangles"] = offscreen.Stats().triangles;
}
BENCHMARK(BM_WheelSoftwareFrameWhileSpinning)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zen
