#include "engine/art/art_module.h"

namespace zen {

namespace {
struct StartScaleState {
  float scale = 1;
};
}  // namespace

ArtLibrary& ArtModule::Of(Engine& engine) {
  if (auto* m = engine.GetModule<ArtModule>()) return m->library;
  ArtLibrary& art = engine.AddModule(std::make_unique<ArtModule>(StartScale(engine)))->library;
  // Pictures are made when first drawn: a start pays only for what its
  // first frame shows.
  art.SetOnDemand(true);
  // Runs with a folder of their own keep rasters there for the next start.
  if (!engine.options().cacheDir.empty()) art.SetCacheFolder(engine.options().cacheDir / "art");
  return art;
}

float ArtModule::StartScale(Engine& engine) {
  auto* s = engine.FindState<StartScaleState>();
  return s ? s->scale : 1;
}

void ArtModule::SetStartScale(Engine& engine, float scale) {
  engine.State<StartScaleState>().scale = scale > 0 ? scale : 1;
}

}  // namespace zen
