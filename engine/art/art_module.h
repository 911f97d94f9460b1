// The engine's art library as a module, so that the backend can reach it to
// re-rasterise when the window's pixel scale changes.
#pragma once

#include "engine/art/art_library.h"
#include "engine/core/engine.h"

namespace zen {

class ArtModule final : public EngineModule {
 public:
  explicit ArtModule(float scale) : library(scale) {}
  ArtLibrary library;

  // The module of the engine, made on first use at StartScale().
  static ArtLibrary& Of(Engine& engine);
  // The pixel scale the engine's library starts at; the window sets it
  // before the game installs its art, so the art is rasterised once.
  static float StartScale(Engine& engine);
  static void SetStartScale(Engine& engine, float scale);
};

}  // namespace zen
