// Draws a frame with an SDL renderer (hardware in the window, software
// offscreen): the world per camera in depth order, then the screen-space
// draw lists (canvases, then the immediate GUI). Upright, evenly coloured
// pictures are copies; everything else goes through SDL_RenderGeometry;
// text is SDL2_ttf glyph runs cached as textures. A command whose material
// has a "_Width" above 0 (a shine material) gets a bright band across it,
// placed by its "_TimeController" (0..1).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/core/engine.h"
#include "engine/sdl/fonts.h"

namespace zen {

// Reference pixels (the engine's screen) to the renderer's pixels.
struct PixelMapping {
  float scale = 1;
  Vec2 offset;
  Vec2 Map(Vec2 p) const { return {offset.x + p.x * scale, offset.y + p.y * scale}; }
  Vec2 Unmap(Vec2 p) const { return {(p.x - offset.x) / scale, (p.y - offset.y) / scale}; }
  // The largest mapping of `reference` that fits `target`, centred.
  static PixelMapping Fit(Vec2 reference, Vec2 target);
};

struct DrawStats {
  int geometryCalls = 0;
  int triangles = 0;
  int textRuns = 0;
  int copies = 0;  // upright quads drawn as copies or fills
};

class SdlDrawer {
 public:
  SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears the target, draws every camera and the overlays. Does not present.
  void DrawFrame(Engine& engine, const PixelMapping& mapping);
  // The same, unless the frame would be exactly the last one drawn by this
  // call (every command, texture version and mapping alike): then nothing
  // is drawn and it returns false, so a window need not present again.
  //
  // With partial redraws on, and a target that keeps its pixels between
  // frames (the software renderer's window surface or offscreen surface),
  // only the part that changed is cleared and drawn again: the commands
  // from the first that differs to the last, old places and new.
  bool DrawFrameIfChanged(Engine& engine, const PixelMapping& mapping);
  void SetPartialRedraw(bool on) { partial_ = on; }
  // The rectangles of target pixels the last frame drew when it drew only
  // part of the target; empty after a whole frame.
  const std::vector<SDL_Rect>& LastDamage() const { return damage_; }
  void DrawList(const zen::DrawList& list, const PixelMapping& mapping);
  const DrawStats& Stats() const { return stats_; }
  // Forgets cached textures (after the renderer's textures were lost).
  void Reset();

 private:
  struct Batch;
  SDL_Texture* Upload(const TexturePtr& t, bool* opaque = nullptr);
  // The texture's shape in white (its alpha kept): what a shine band lights.
  SDL_Texture* Silhouette(const TexturePtr& t);
  void DrawShine(const DrawCommand& c, const PixelMapping& m);
  SDL_Texture* TextRun(const std::string& font, bool bold, int px, int outline, const std::string& text, int& w,
                       int& h);
  void DrawTriangles(const DrawCommand& c, const PixelMapping& m);
  // An upright, evenly coloured quad as one copy (one fill when `tex` is
  // null); false (nothing drawn) for anything else.
  // With `dryRun`, only says whether it would.
  bool DrawUprightQuad(SDL_Texture* tex, int texW, int texH, const SDL_Vertex* v, int n, const int* idx, int ni,
                       bool dryRun = false);
  // The same for a quad or a grid of quads (nine-slice panels): how many
  // copies were drawn, 0 when the command is not made of such quads.
  int DrawUprightQuads(SDL_Texture* tex, int texW, int texH, const SDL_Vertex* v, int n, const int* idx, int ni);
  // A text command's glyph runs in target pixels, as drawn.
  struct TextRunAt {
    SDL_Texture* tex;
    float x0, y0;
    int w, h;
    Color color;
  };
  void LayOutText(const DrawCommand& c, const PixelMapping& m, std::vector<TextRunAt>& out);
  void DrawText(const DrawCommand& c, const PixelMapping& m);
  // `src` of `tex` stretched to w x h once (the software renderer's own
  // nearest sampling, no blending), kept while it is drawn: a stretched
  // picture is then a plain copy, which a clip cuts without moving its
  // samples, and which is cheaper every frame after the first.
  SDL_Texture* Stretched(SDL_Texture* tex, const SDL_Rect& src, int w, int h);
  void ForgetStretched(SDL_Texture* tex);
  void SetClip(const std::optional<Rect>& clip, const PixelMapping& m);
  void Sweep();
  // Builds the frame's lists (cameras, canvases, GUI), hashes them and
  // notes where each command draws.
  uint64_t Collect(Engine& engine, const PixelMapping& mapping);
  // The whole target (no damage), or only the damage's rectangles.
  void Draw(const PixelMapping& mapping, const std::vector<SDL_Rect>& damage);
  // What changed between the frame on the target and the one collected:
  // a few rectangles covering old places and new.
  std::vector<SDL_Rect> Damage(const PixelMapping& mapping);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::shared_ptr<FontLibrary> fonts_;
  struct TexEntry {
    std::weak_ptr<Texture> owner;
    SDL_Texture* tex = nullptr;
    uint64_t version = 0;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel solid: drawn without blending when untinted
  };
  std::unordered_map<const Texture*, TexEntry> textures_;
  std::unordered_map<const Texture*, TexEntry> silhouettes_;
  struct TextEntry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    int64_t lastUsed = 0;
  };
  std::unordered_map<std::string, TextEntry> texts_;
  struct StretchEntry {
    SDL_Texture* source;
    SDL_Rect src;
    int w, h;
    SDL_Texture* tex;
    int64_t lastUsed;
  };
  std::vector<StretchEntry> stretched_;
  int64_t frame_ = 0;
  DrawStats stats_;
  std::vector<SDL_Vertex> vbuf_;
  std::vector<zen::DrawList> cameraLists_;
  std::vector<const zen::DrawList*> lists_;
  // Per command of a frame, in drawing order: its hash and the target
  // pixels it may touch (text commands learn theirs when laid out).
  struct Mark {
    uint64_t hash = 0;
    SDL_Rect box{0, 0, 0, 0};
    bool known = false;
  };
  std::vector<Mark> marks_;  // the frame collected
  std::vector<Mark> shown_;  // the frame on the target
  Mark* record_ = nullptr;   // where DrawText notes its box
  std::optional<SDL_Rect> clipLimit_;
  std::vector<SDL_Rect> damage_;
  bool partial_ = false;
  std::vector<TextRunAt> runs_;
  uint64_t lastSignature_ = 0;
  bool haveSignature_ = false;
  PixelMapping lastMapping_;
  Vec2 targetSize_;
};

}  // namespace zen
