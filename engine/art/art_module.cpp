#include "engine/art/art_module.h"

namespace zen {

namespace {
struct StartScaleState {
  float scale = 1;
};
}  // namespace

ArtLibrary& ArtModule::Of(Engine& engine) {
  if (auto* m = engine.GetModule<ArtModule>()) return m->library;
  return engine.AddModule(std::make_unique<ArtModule>(StartScale(engine)))->library;
}

float ArtModule::StartScale(Engine& engine) {
  auto* s = engine.FindState<StartScaleState>();
  return s ? s->scale : 1;
}

void ArtModule::SetStartScale(Engine& engine, float scale) {
  engine.State<StartScaleState>().scale = scale > 0 ? scale : 1;
}

}  // namespace zen
