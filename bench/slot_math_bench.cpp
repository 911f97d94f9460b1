// Slot math costs: the exact report, its per-line part, spins per second of
// each simulator on one thread, and the bare cost of the random numbers a
// fast spin needs.
#include <benchmark/benchmark.h>

#include "engine/core/random.h"
#include "game/slots/machine_config.h"
#include "game/slots/par_exact.h"
#include "game/slots/par_sim.h"

namespace zen::slots {
namespace {

MachineModel Shipped(int iconsPerReel = 0) {
  const MachineConfigResult loaded = LoadMachineConfig(DefaultMachineConfigPath());
  if (!loaded.ok()) std::abort();
  MachineModel m = MachineModel::From(*loaded.config);
  if (iconsPerReel > 0) m.iconsPerReel = iconsPerReel;
  return m;
}

PlayCase Lines(const MachineModel& m, int lines) {
  PlayCase c;
  c.lines = lines > 0 ? lines : static_cast<int>(m.lines.size());
  return c;
}

void BM_ExactReport(benchmark::State& state) {
  const MachineModel m = Shipped();
  const PlayCase c = Lines(m, 0);
  for (auto _ : state) benchmark::DoNotOptimize(BuildExactReport(m, c));
}
BENCHMARK(BM_ExactReport)->Unit(benchmark::kMillisecond);

void BM_PerLinePart(benchmark::State& state) {
  const MachineModel m = Shipped();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeLineOdds(m));
}
BENCHMARK(BM_PerLinePart)->Unit(benchmark::kMicrosecond);

void BM_SpinDistributionsAllLineCounts(benchmark::State& state) {
  const MachineModel m = Shipped();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeSpinOdds(m, 1.0f));
}
BENCHMARK(BM_SpinDistributionsAllLineCounts)->Unit(benchmark::kMillisecond);

// One block of spins per iteration on this thread; items are spins.
void PlayBlocks(benchmark::State& state, const SpinSource& source) {
  uint64_t block = 0;
  SimTally tally;
  for (auto _ : state) source.PlayBlock(1, block++, kSimBlockSpins, tally);
  benchmark::DoNotOptimize(tally.sumPay);
  state.SetItemsProcessed(static_cast<int64_t>(block * kSimBlockSpins));
}

void BM_FastSpins(benchmark::State& state) {
  const MachineModel m = Shipped();
  PlayBlocks(state, FastSpinSource(m, Lines(m, static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_FastSpins)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_FastSpinsCarriedRow(benchmark::State& state) {
  const MachineModel m = Shipped(5);
  PlayBlocks(state, FastSpinSource(m, Lines(m, 0)));
}
BENCHMARK(BM_FastSpinsCarriedRow)->Unit(benchmark::kMillisecond);

void BM_StripSpins(benchmark::State& state) {
  const MachineModel m = Shipped();
  PlayBlocks(state, StripSpinSource(m, Lines(m, 0)));
}
BENCHMARK(BM_StripSpins)->Unit(benchmark::kMillisecond);

// The two 64-bit draws a fast spin uses, and nothing else.
void BM_RandomNumbersOfASpin(benchmark::State& state) {
  uint64_t block = 0, sink = 0;
  for (auto _ : state) {
    Rng rng(BlockSeed(1, block++));
    for (uint64_t i = 0; i < kSimBlockSpins; ++i) sink += rng.Next() ^ (rng.Next() >> 7);
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(static_cast<int64_t>(block * kSimBlockSpins));
}
BENCHMARK(BM_RandomNumbersOfASpin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zen::slots
