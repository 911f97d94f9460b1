// Profile costs: making the profile object, a frame of the coin count-up,
// the stored date-time form, painting the start-up screens' and the top
// bar's pictures at a window scale, and a software-drawn consent frame.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/art/art_module.h"
#include "engine/core/engine.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "game/art/profile_art.h"
#include "game/art/screen_art.h"
#include "engine/core/game_object.h"
#include "game/profile/date_time.h"
#include "game/profile/user_data.h"
#include "game/profile/user_data_template.h"
#include "game/scenes/register_scenes.h"

namespace zen {
namespace {

// Times the profile's object, count-up and stored dates, then the start-up pictures and a drawn
// consent frame. The benchmarks that need an engine build it from these options, whose fake clock
// gives every run the same starting time; the date and painting ones run without an engine. Set-up
// stays ahead of the timed loops except for painting, where making the library is part of the
// work. The count-up and date loops carry state from one pass to the next, so neither repeats one
// fixed input.
EngineOptions Quiet() {
  EngineOptions o = QuietEngineOptions(1);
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
  // One untimed step keeps the new object's first frame out of the measure.
  engine.Step();
  for (auto _ : state) {
    // Once fluxCoins has caught up with coins another million is added, so the loop does not drift
    // into timing frames with nothing left to count.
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
    // Moves the time on by one tick, so each pass encodes a new value.
    t.ticks += 1;
  }
}
BENCHMARK(BM_DateTimeEncodeDecode);

void BM_PaintScreenArt(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0));
  for (auto _ : state) {
    // The library and registry are new in each pass, so no picture is reused from the last one;
    // their construction and destruction count too. At density 1, a 100 by 50 picture takes 200 by
    // 100 pixels at scale 2, four times those at scale 1.
    ArtLibrary art(scale);
    ResourceRegistry registry;
    InstallScreenArt(art, registry);
    InstallProfileArt(art, registry);
    benchmark::DoNotOptimize(registry.Has("art/screens/backdrop"));
  }
}
BENCHMARK(BM_PaintScreenArt)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ConsentScreenSoftwareFrame(benchmark::State& state) {
  // Declared before the engine it is attached to, so it is destroyed after it.
  HeadlessBackend backend;
  EngineOptions o = Quiet();
  Engine engine(o);
  backend.Attach(engine);
  InstallPresentation(engine);
  InstallGame(engine);
  engine.LoadSceneNow("GDPR");
  for (int i = 0; i < 3; ++i) engine.Step();
  OffscreenRenderer offscreen(backend.Fonts(), {480, 800}, 1);
  offscreen.Render(engine);  // text runs and textures cached, as in a running game
  for (auto _ : state) {
    engine.Step();
    offscreen.Render(engine);
  }
}
BENCHMARK(BM_ConsentScreenSoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zen
