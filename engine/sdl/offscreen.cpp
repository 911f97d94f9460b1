/*
 * Renders engine frames into a memory surface and reads them back as a PNG file or as colours.
 * HeadlessBackend hands the runner two callbacks: prepare installs the font metrics, and
 * screenshot draws the current engine and writes the picture. Both share one FontLibrary, so text
 * is measured and drawn with the same faces. Pixels mean something only after Render has run.
 */
#include "engine/sdl/offscreen.h"

#include <cmath>

#include "engine/art/paint.h"
#include "engine/core/log.h"
#include "engine/run/runner.h"

namespace zen {

OffscreenRenderer::OffscreenRenderer(std::shared_ptr<FontLibrary> fonts, Vec2 reference, float scale) {
  // A scale of zero or less counts as 1. A 480 by 800 reference at 0.5 gives a 240 by 400 surface.
  scale = scale > 0 ? scale : 1;
  int w = static_cast<int>(std::lround(reference.x * scale)), h = static_cast<int>(std::lround(reference.y * scale));
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(Str("Cannot make an offscreen surface: ", SDL_GetError()));
    return;
  }
  // The renderer writes straight into the surface's pixels, so the surface has to outlive it.
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(Str("Cannot make the software renderer: ", SDL_GetError()));
    return;
  }
  mapping_ = PixelMapping::Fit(reference, {static_cast<float>(w), static_cast<float>(h)});
  drawer_ = std::make_unique<SdlDrawer>(renderer_, std::move(fonts));
}

OffscreenRenderer::~OffscreenRenderer() {
  // Teardown runs against construction: the drawer uses the renderer, and the renderer uses the
  // surface.
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenRenderer::Width() const { return surface_ ? surface_->w : 0; }
int OffscreenRenderer::Height() const { return surface_ ? surface_->h : 0; }

bool OffscreenRenderer::Render(Engine& engine) {
  if (!renderer_) return false;
  drawer_->DrawFrame(engine, mapping_);
  // SDL may batch draw calls; the flush gets them into the surface before its pixels are read
  // directly.
  SDL_RenderFlush(renderer_);
  return true;
}

bool OffscreenRenderer::WritePng(const std::filesystem::path& file) const {
  if (!surface_) return false;
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  // Every pixel is opaque after a frame, so premultiplied and straight agree.
  return zen::WritePng(file, static_cast<const uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                       surface_->pitch);
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  // The pitch counts bytes and may include padding, so the row is found with a byte pointer before
  // the cast to 32-bit pixels.
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  uint32_t p = row[x];
  // In ARGB8888, 0xFF204080 gives red 32, green 64 and blue 128; the stored alpha is ignored.
  return Color::FromBytes((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, 255);
}

// Corners are mapped to target pixels, cut to whole numbers and clipped to the surface, with the
// right and bottom edges excluded. Edges mapping to 10.0 and 20.7 cover columns 10 to 19. A
// rectangle that covers no pixel returns the clear colour.
Color OffscreenRenderer::MeanColor(Rect r) const {
  Vec2 a = mapping_.Map({r.x, r.y}), b = mapping_.Map({r.xMax(), r.yMax()});
  int x0 = std::max(0, static_cast<int>(a.x)), y0 = std::max(0, static_cast<int>(a.y));
  int x1 = std::min(Width(), static_cast<int>(b.x)), y1 = std::min(Height(), static_cast<int>(b.y));
  double sr = 0, sg = 0, sb = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color c = PixelAt(x, y);
      sr += c.r;
      sg += c.g;
      sb += c.b;
      ++n;
    }
  if (n == 0) return Color::Clear();
  return {static_cast<float>(sr / n), static_cast<float>(sg / n), static_cast<float>(sb / n), 1};
}

HeadlessBackend::HeadlessBackend() : fonts_(std::make_shared<FontLibrary>()) {}

HeadlessBackend::~HeadlessBackend() { offscreen_.reset(); }

void HeadlessBackend::Attach(Engine& engine) {
  // Layout measures with the same glyphs as the window, so a session
  // recorded there replays here with the same hit areas.
  if (fonts_->Ok()) FontMetrics::Install(engine, std::make_shared<TtfFontMetrics>(fonts_));
}

FrameSink HeadlessBackend::Sink() {
  FrameSink sink;
  // Both callbacks capture this, so the backend must outlive the sink.
  sink.screenshot = [this](const std::filesystem::path& file) {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    // The size is taken from the engine at the first screenshot and kept for later ones. If that
    // setup failed, Ok() makes each later screenshot return false without another try.
    if (!offscreen_) offscreen_ = std::make_unique<OffscreenRenderer>(fonts_, engine->ScreenSize(), 1.0f);
    return offscreen_->Ok() && offscreen_->Render(*engine) && offscreen_->WritePng(file);
  };
  sink.prepare = [this](Engine& engine) { Attach(engine); };
  return sink;
}

}  // namespace zen
