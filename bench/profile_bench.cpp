// Profile costs: making the profile object, a frame of the coin count-up,
// and the stored date-time form.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/profile/date_time.h"
#include "game/profile/user_data.h"
#include "game/profile/user_data_template.h"

namespace zen {
namespace {

EngineOptions Quiet() {
  EngineOptions o;
  o.seed = 1;
  o.logToStderr = false;
  o.clock = std::make_shared<FakeClock>(1'750'000'000'000'000, 7200);
  return o;
}

void BM_ProfileCreateAndDestroy(benchmark::State& state) {
  Engine engine(Quiet());
  for (auto _ : state) {
    GameObject* g = Instantiate(UserDataTemplate(), {0, 0, -10});
    benchmark::DoNotOptimize(g);
    DestroyImmediate(g);
  }
}
BENCHMARK(BM_ProfileCreateAndDestroy)->Unit(benchmark::kMicrosecond);

void BM_FrameWithCountUp(benchmark::State& state) {
  Engine engine(Quiet());
  UserData* u = Instantiate(UserDataTemplate(), {0, 0, -10})->GetComponent<UserData>();
  engine.Step();
  for (auto _ : state) {
    if (u->fluxCoins >= u->coins) u->AddCoins(1e6f, true, 1);
    engine.Step();
  }
}
BENCHMARK(BM_FrameWithCountUp)->Unit(benchmark::kMicrosecond);

void BM_DateTimeEncodeDecode(benchmark::State& state) {
  FakeClock clock(1'750'000'000'000'000, 7200);
  DateTime t = DateTime::Now(clock);
  for (auto _ : state) {
    std::string text = EncodeDateTime(t, clock);
    benchmark::DoNotOptimize(DecodeDateTime(text, clock));
    t.ticks += 1;
  }
}
BENCHMARK(BM_DateTimeEncodeDecode);

}  // namespace
}  // namespace zen
