// The slot machine in its scene: a headless frame while the reels run, one
// reel build with its payout, a software-rendered frame of a big win, and
// start-up to the machine's first software frame with an empty raster cache
// (a first start) and a filled one (every later start).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_support.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "game/profile/user_data.h"
#include "game/scenes/register_scenes.h"
#include "game/slots/vegas_slots.h"

namespace zen {
namespace {

EngineOptions Quiet() {
  EngineOptions o = QuietEngineOptions(7);
  o.logToFile = false;
  return o;
}

struct Slots {
  Engine engine{Quiet()};
  VegasSlots* machine = nullptr;
  UserData* profile = nullptr;
  Slots() {
    InstallPresentation(engine);
    InstallGame(engine);
    engine.LoadSceneNow("Marlowen");
    engine.Step();
    machine = FindObjectOfType<VegasSlots>();
    profile = FindUserData();
    profile->coins = 1e9f;
  }
  void SpinIfIdle() {
    if (!machine->spinning) machine->StartRoutine(machine->Spin(machine->GetTotalBet() * machine->LineCount()));
  }
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// Every frame of a spin, from the request to the last stop (the frame that
// builds the reels included), with the machine spinning again at once.
void BM_MarlowenFrameWhileSpinning(benchmark::State& state) {
  Slots s;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    s.SpinIfIdle();
    const auto t0 = std::chrono::steady_clock::now();
    s.engine.Step();
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p95_us"] = Percentile(micros, 0.95);
  state.counters["max_us"] = Percentile(micros, 1.0);
}
BENCHMARK(BM_MarlowenFrameWhileSpinning)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_GenerateNewReelsAndCalculatePayout(benchmark::State& state) {
  Slots s;
  for (auto _ : state) {
    s.machine->GenerateNewReels();
    s.machine->CalculatePayout();
    benchmark::DoNotOptimize(s.machine->FaceIcons().data());
  }
}
BENCHMARK(BM_GenerateNewReelsAndCalculatePayout)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The heaviest picture of the machine: reels, banner, lines and the coin
// shower of a big win.
void BM_MarlowenSoftwareFrameBigWin(benchmark::State& state) {
  HeadlessBackend backend;
  Slots s;
  backend.Attach(s.engine);
  OffscreenRenderer offscreen(backend.Fonts(), {480, 800}, 1);
  if (s.machine->bigWin) s.machine->bigWin->SetActive(true);
  if (s.machine->coinShower) s.machine->coinShower->Emission().SetEnabled(true);
  for (LineInfo& line : s.machine->linesInfo.lineInfo) line.lineParent->SetActive(true);
  for (int i = 0; i < 120; ++i) s.engine.Step();  // the shower fills the screen
  offscreen.Render(s.engine);
  for (auto _ : state) {
    s.engine.Step();
    offscreen.Render(s.engine);
  }
  state.counters["triangles"] = offscreen.Stats().triangles;
  state.counters["copies"] = offscreen.Stats().copies;
}
BENCHMARK(BM_MarlowenSoftwareFrameBigWin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MarlowenStartupToFirstFrame(benchmark::State& state) {
  const bool warm = state.range(0) == 1;
  const auto folder = std::filesystem::temp_directory_path() / ("zen-startup-bench-" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  HeadlessBackend backend;
  auto start = [&] {
    EngineOptions o = Quiet();
    o.dataDir = folder;  // the store and the raster cache
    Engine engine(o);
    backend.Attach(engine);
    InstallPresentation(engine);
    InstallGame(engine);
    engine.LoadSceneNow("Marlowen");
    engine.Step();
    OffscreenRenderer offscreen(backend.Fonts(), {480, 800}, 1);
    offscreen.Render(engine);
  };
  if (warm) start();
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(folder, ec);
      state.ResumeTiming();
    }
    start();
  }
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_MarlowenStartupToFirstFrame)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zen
