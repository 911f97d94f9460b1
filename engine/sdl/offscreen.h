// Frames drawn with the SDL software renderer into memory: screenshots of
// headless runs and tests, with no display and no window.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/run/runner.h"
#include "engine/sdl/sdl_draw.h"

namespace zen {

class OffscreenRenderer {
 public:
  // A target of reference size times `scale` pixels.
  explicit OffscreenRenderer(std::shared_ptr<FontLibrary> fonts, Vec2 reference = {480, 800}, float scale = 1);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  // Draws the engine's current state.
  bool Render(Engine& engine);
  bool WritePng(const std::filesystem::path& file) const;

  // The software renderer drawing into the surface (null when it failed).
  SDL_Renderer* Renderer() const { return renderer_; }
  int Width() const;
  int Height() const;
  float Scale() const { return mapping_.scale; }
  // The colour of a target pixel (opaque after a frame).
  Color PixelAt(int x, int y) const;
  // The mean colour over a rectangle given in reference pixels.
  Color MeanColor(Rect reference) const;
  const DrawStats& Stats() const { return drawer_->Stats(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  PixelMapping mapping_;
};

// What the headless game gets from the backend: real font metrics for its
// engine, and a software renderer made on the first screenshot (a run without
// screenshots draws nothing).
class HeadlessBackend {
 public:
  HeadlessBackend();
  ~HeadlessBackend();
  FrameSink Sink();
  // Gives `engine` the real font metrics (Sink() does it for a run).
  void Attach(Engine& engine);
  std::shared_ptr<FontLibrary> Fonts() const { return fonts_; }

 private:
  std::shared_ptr<FontLibrary> fonts_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
};

}  // namespace zen
