// The gallery scene: a software-rendered 480 x 800 frame, a headless frame
// without rendering, the world-to-draw-list pass alone, and start-up (art,
// sounds and scene) before the first frame.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/art/art_module.h"
#include "engine/run/presentation.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/scene_draw.h"
#include "game/scenes/gallery.h"
#include "game/scenes/register_scenes.h"

namespace zen {
namespace {

// Times the gallery scene at several depths: stepped and drawn, stepped only, listed for drawing
// only, and started from nothing. The first three share a fixture that attaches the backend,
// installs presentation and game, loads the scene and steps it before timing begins. The start-up
// benchmark runs that same sequence inside its loop, with one step and one render.
EngineOptions Quiet() { return QuietEngineOptions(7); }

struct Gallery {
  // Members are built in this order and destroyed in reverse, so the backend outlives the engine
  // attached to it.
  HeadlessBackend backend;
  Engine engine{Quiet()};
  Gallery() {
    backend.Attach(engine);
    InstallPresentation(engine);
    InstallGame(engine);
    engine.LoadSceneNow(kGalleryScene);
    for (int i = 0; i < 10; ++i) engine.Step();
  }
};

void BM_GallerySoftwareFrame(benchmark::State& state) {
  Gallery g;
  OffscreenRenderer offscreen(g.backend.Fonts(), {480, 800}, 1);
  offscreen.Render(g.engine);  // text runs and textures cached, as in a running game
  for (auto _ : state) {
    g.engine.Step();
    offscreen.Render(g.engine);
  }
  // Read once after the loop and reported as they stand, not divided by the iterations.
  state.counters["triangles"] = offscreen.Stats().triangles;
  state.counters["copies"] = offscreen.Stats().copies;
}
BENCHMARK(BM_GallerySoftwareFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GalleryHeadlessFrame(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) g.engine.Step();
}
BENCHMARK(BM_GalleryHeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GalleryWorldDrawList(benchmark::State& state) {
  Gallery g;
  // Looked up once, after the fixture has loaded its scene. Nothing steps in the loop, so each
  // pass lists the same unmoved world.
  Camera* cam = Camera::Main();
  for (auto _ : state) {
    // A new list per pass, so growing and freeing its storage is part of the time.
    DrawList list;
    BuildCameraDrawList(*cam, list);
    benchmark::DoNotOptimize(list.Commands().data());
  }
}
BENCHMARK(BM_GalleryWorldDrawList)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
  // Shared by all passes, so making the backend is not counted as start-up.
  HeadlessBackend backend;
  for (auto _ : state) {
    Engine engine(Quiet());
    ArtModule::SetStartScale(engine, static_cast<float>(state.range(0)));
    backend.Attach(engine);
    InstallPresentation(engine);
    InstallGame(engine);
    engine.LoadSceneNow(kGalleryScene);
    engine.Step();
    // Takes the same scale as the art. It is destroyed before the engine at the end of each pass,
    // and both teardowns are timed.
    OffscreenRenderer offscreen(backend.Fonts(), {480, 800}, static_cast<float>(state.range(0)));
    offscreen.Render(engine);
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zen
