#include "engine/art/art_module.h"

namespace zen {

namespace {
float gStartScale = 1;
}

ArtLibrary& ArtModule::Of(Engine& engine) {
  if (auto* m = engine.GetModule<ArtModule>()) return m->library;
  return engine.AddModule(std::make_unique<ArtModule>(gStartScale))->library;
}

float ArtModule::StartScale() { return gStartScale; }
void ArtModule::SetStartScale(float scale) { gStartScale = scale > 0 ? scale : 1; }

}  // namespace zen
