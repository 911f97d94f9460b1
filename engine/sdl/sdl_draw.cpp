// Sections:
//   [mapping]   reference pixels to target pixels
//   [frame]     cameras, then canvases, then the GUI; an unchanged frame skipped
//   [textures]  upload cache (premultiplied to straight alpha)
//   [geometry]  SDL_RenderGeometry batches; upright quads as copies
//   [shine]     the moving band of a shine material
//   [text]      glyph runs, outlines, alignment
#include "engine/sdl/sdl_draw.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>

#include "engine/render/camera.h"
#include "engine/core/log.h"
#include "engine/run/presentation.h"
#include "engine/sdl/scene_draw.h"

namespace zen {

// --- [mapping] ----------------------------------------------------------------

PixelMapping PixelMapping::Fit(Vec2 reference, Vec2 target) {
  PixelMapping m;
  if (reference.x <= 0 || reference.y <= 0) return m;
  m.scale = std::min(target.x / reference.x, target.y / reference.y);
  if (m.scale <= 0) m.scale = 1;
  m.offset = {(target.x - reference.x * m.scale) * 0.5f, (target.y - reference.y * m.scale) * 0.5f};
  return m;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {
  SDL_RendererInfo info{};
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawer::~SdlDrawer() { Reset(); }

void SdlDrawer::Reset() {
  haveSignature_ = false;  // the next frame is drawn whatever it holds
  shown_.clear();
  for (const StretchEntry& e : stretched_) SDL_DestroyTexture(e.tex);
  stretched_.clear();
  for (auto* cache : {&textures_, &silhouettes_}) {
    for (auto& [k, e] : *cache) SDL_DestroyTexture(e.tex);
    cache->clear();
  }
  for (auto& [k, e] : texts_) SDL_DestroyTexture(e.tex);
  texts_.clear();
}

// --- [frame] ------------------------------------------------------------------

namespace {

// A hash of what a command draws, eight bytes at a step: equal frames hash
// equal, and a change of a single vertex, colour, text, clip, texture
// version or shine property changes the hash.
struct FrameHash {
  uint64_t h = 1469598103934665603ull;
  void Word(uint64_t w) {
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    uint64_t tail = n;  // the length too, so "ab" and "ab\0" differ
    for (size_t i = 0; i < n; ++i) tail = tail << 8 | p[i];
    Word(tail);
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Text(const std::string& s) {
    Value(s.size());
    Bytes(s.data(), s.size());
  }
  void Command(const DrawCommand& c) {
    Value(c.kind);
    Value(c.clip.has_value());
    if (c.clip) Value(*c.clip);
    Value(c.additive);
    Value(c.material.get());
    if (c.material) {
      Value(c.material->additive);
      for (const auto& [name, v] : c.material->floats) {
        Text(name);
        Value(v);
      }
    }
    Value(c.texture.get());
    if (c.texture) {
      Value(c.texture->version);
      Value(c.texture->width);
      Value(c.texture->height);
    }
    Value(c.vertices.size());
    if (!c.vertices.empty()) Bytes(c.vertices.data(), c.vertices.size() * sizeof(DrawVertex));
    Value(c.indices.size());
    if (!c.indices.empty()) Bytes(c.indices.data(), c.indices.size() * sizeof(int));
    if (c.kind == DrawCommand::Kind::Text) {
      Text(c.text);
      Text(c.font);
      Value(c.fontSize);
      Value(c.color);
      Value(c.rect);
      Value(c.halign);
      Value(c.valign);
      Value(c.wrap);
      Value(c.bold);
      Value(c.outlineColor);
      Value(c.outlineWidth);
    }
  }
};

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Whole target pixels covering a rectangle of target coordinates, with a
// margin for filtering and anti-aliased edges.
SDL_Rect Cover(float x0, float y0, float x1, float y1, int margin) {
  const int ix0 = static_cast<int>(std::floor(x0)) - margin, iy0 = static_cast<int>(std::floor(y0)) - margin;
  const int ix1 = static_cast<int>(std::ceil(x1)) + margin, iy1 = static_cast<int>(std::ceil(y1)) + margin;
  return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

SDL_Rect ClipPixels(const Rect& clip, const PixelMapping& m) {
  Vec2 a = m.Map({clip.x, clip.y}), b = m.Map({clip.xMax(), clip.yMax()});
  SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
  r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
  return r;
}

constexpr int kBoxMargin = 2;

}  // namespace

uint64_t SdlDrawer::Collect(Engine& engine, const PixelMapping& mapping) {
  lists_.clear();
  std::vector<Camera*> cameras = Camera::AllCameras();
  cameraLists_.resize(std::max<size_t>(1, cameras.size()));
  for (auto& l : cameraLists_) l.Clear();
  if (cameras.empty()) {
    // Nothing looks at the world: a plain backdrop instead of garbage.
    Vec2 s = engine.ScreenSize();
    cameraLists_[0].AddRect({0, 0, s.x, s.y}, Color::FromBytes(25, 10, 40));
    lists_.push_back(&cameraLists_[0]);
  }
  for (size_t i = 0; i < cameras.size(); ++i) {
    BuildCameraDrawList(*cameras[i], cameraLists_[i]);
    lists_.push_back(&cameraLists_[i]);
  }
  // Then the widget UI, bottom canvas first, and the immediate GUI on top.
  if (auto* ui = engine.GetModule<PresentationModule>()) {
    for (const Canvas* c : ui->Canvases()) lists_.push_back(&c->GetDrawList());
    lists_.push_back(&ui->GuiDrawList());
  }
  FrameHash hash;
  marks_.clear();
  for (const zen::DrawList* l : lists_) {
    hash.Value(l->Commands().size());
    for (const DrawCommand& c : l->Commands()) {
      FrameHash one;
      one.Command(c);
      hash.Word(one.h);
      Mark mark{one.h};
      if (c.kind == DrawCommand::Kind::Triangles) {
        mark.known = true;
        if (!c.vertices.empty() && !c.indices.empty()) {
          Vec2 lo = c.vertices[0].position, hi = lo;
          for (const DrawVertex& v : c.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
          }
          const Vec2 a = mapping.Map(lo), b = mapping.Map(hi);
          mark.box = Cover(a.x, a.y, b.x, b.y, kBoxMargin);
          if (c.clip) mark.box = Intersect(mark.box, ClipPixels(*c.clip, mapping));
        }
      }
      marks_.push_back(mark);
    }
  }
  return hash.h;
}

void SdlDrawer::DrawFrame(Engine& engine, const PixelMapping& mapping) {
  const uint64_t signature = Collect(engine, mapping);
  Draw(mapping, {});
  damage_.clear();
  shown_.swap(marks_);
  lastSignature_ = signature;
  lastMapping_ = mapping;
  haveSignature_ = true;
}

namespace {

int64_t Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<int64_t>(r.w) * r.h; }

// Adds a changed box to a few rectangles: one it overlaps, or one that
// grows by little to take it, takes it; past `kMaxRects` the two that
// waste least merge.
void AddDamage(std::vector<SDL_Rect>& rects, const SDL_Rect& box) {
  constexpr size_t kMaxRects = 4;
  if (Empty(box)) return;
  rects.push_back(box);
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < rects.size() && !merged; ++a)
      for (size_t b = a + 1; b < rects.size() && !merged; ++b) {
        const SDL_Rect u = Union(rects[a], rects[b]);
        // Overlapping, or costing less to draw as one than their gap is worth.
        if (!Empty(Intersect(rects[a], rects[b])) || Area(u) <= (Area(rects[a]) + Area(rects[b])) * 5 / 4) {
          rects[a] = u;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
          merged = true;
        }
      }
    if (!merged && rects.size() > kMaxRects) {
      size_t bestA = 0, bestB = 1;
      int64_t bestWaste = INT64_MAX;
      for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b) {
          const int64_t waste = Area(Union(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
          if (waste < bestWaste) {
            bestWaste = waste;
            bestA = a;
            bestB = b;
          }
        }
      rects[bestA] = Union(rects[bestA], rects[bestB]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
      merged = true;
    }
  }
}

}  // namespace

std::vector<SDL_Rect> SdlDrawer::Damage(const PixelMapping& mapping) {
  const size_t n = marks_.size(), o = shown_.size();
  size_t prefix = 0, suffix = 0;
  while (prefix < n && prefix < o && marks_[prefix].hash == shown_[prefix].hash) ++prefix;
  while (suffix < n - prefix && suffix < o - prefix && marks_[n - 1 - suffix].hash == shown_[o - 1 - suffix].hash)
    ++suffix;
  // The same command draws the same pixels: its place is known already.
  for (size_t i = 0; i < prefix; ++i) marks_[i] = shown_[i];
  for (size_t j = 0; j < suffix; ++j) marks_[n - 1 - j] = shown_[o - 1 - j];
  // Between them, a command whose twin is on the screen at the same place
  // in the list draws the same (a light that blinks leaves the ones
  // around it alone).
  std::vector<SDL_Rect> rects;
  const bool aligned = n == o;
  for (size_t i = prefix; i + suffix < o; ++i)
    if (!aligned || marks_[i].hash != shown_[i].hash) AddDamage(rects, shown_[i].box);
  // Text learns its place by being laid out (its runs are made now, for
  // the drawing that follows).
  size_t at = 0;
  for (const zen::DrawList* l : lists_) {
    for (const DrawCommand& c : l->Commands()) {
      Mark& mark = marks_[at];
      if (at >= prefix && at < n - suffix) {
        if (aligned && mark.hash == shown_[at].hash) {
          mark = shown_[at];
        } else {
          if (!mark.known) {
            runs_.clear();
            LayOutText(c, mapping, runs_);
            mark.box = {0, 0, 0, 0};
            for (const TextRunAt& r : runs_)
              mark.box = Union(mark.box, Cover(r.x0, r.y0, r.x0 + r.w, r.y0 + r.h, kBoxMargin));
            if (c.clip) mark.box = Intersect(mark.box, ClipPixels(*c.clip, mapping));
            mark.known = true;
          }
          AddDamage(rects, mark.box);
        }
      }
      ++at;
    }
  }
  return rects;
}

bool SdlDrawer::DrawFrameIfChanged(Engine& engine, const PixelMapping& mapping) {
  const uint64_t signature = Collect(engine, mapping);
  const bool sameMapping = mapping.scale == lastMapping_.scale && mapping.offset.x == lastMapping_.offset.x &&
                           mapping.offset.y == lastMapping_.offset.y;
  if (haveSignature_ && signature == lastSignature_ && sameMapping) return false;
  std::vector<SDL_Rect> damage;
  bool partial = partial_ && software_ && haveSignature_ && sameMapping && !shown_.empty();
  if (partial) {
    int tw = 0, th = 0;
    SDL_GetRendererOutputSize(renderer_, &tw, &th);
    damage = Damage(mapping);
    int64_t area = 0;
    for (SDL_Rect& r : damage) {
      r = Intersect(r, {0, 0, tw, th});
      area += Area(r);
    }
    std::erase_if(damage, [](const SDL_Rect& r) { return Empty(r); });
    // Past half the target, one whole frame is as quick and simpler.
    partial = area * 2 <= static_cast<int64_t>(tw) * th;
  }
  if (partial && damage.empty()) {
    // Only commands that draw nothing changed: the target is right as it is.
    lists_.clear();
    shown_.swap(marks_);
    lastSignature_ = signature;
    return false;
  }
  if (!partial) damage.clear();
  Draw(mapping, damage);
  damage_ = std::move(damage);
  shown_.swap(marks_);
  lastSignature_ = signature;
  lastMapping_ = mapping;
  haveSignature_ = true;
  return true;
}

void SdlDrawer::Draw(const PixelMapping& mapping, const std::vector<SDL_Rect>& damage) {
  ++frame_;
  stats_ = {};
  int tw = 0, th = 0;
  SDL_GetRendererOutputSize(renderer_, &tw, &th);
  targetSize_ = {static_cast<float>(tw), static_cast<float>(th)};
  SDL_SetRenderDrawColor(renderer_, 8, 4, 14, 255);
  const size_t passes = std::max<size_t>(1, damage.size());
  for (size_t pass = 0; pass < passes; ++pass) {
    const SDL_Rect* region = damage.empty() ? nullptr : &damage[pass];
    if (region) {
      // Only the region is cleared, and every command is cut to it.
      clipLimit_ = *region;
      SDL_RenderSetClipRect(renderer_, region);
      SDL_SetRenderDrawColor(renderer_, 8, 4, 14, 255);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, region);
    } else {
      clipLimit_.reset();
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderClear(renderer_);
    }
    size_t at = 0;
    for (const zen::DrawList* l : lists_) {
      for (const DrawCommand& c : l->Commands()) {
        Mark* mark = at < marks_.size() ? &marks_[at] : nullptr;
        ++at;
        if (region && mark && mark->known && Empty(Intersect(mark->box, *region))) continue;
        SetClip(c.clip, mapping);
        if (c.kind == DrawCommand::Kind::Triangles) {
          DrawTriangles(c, mapping);
        } else {
          record_ = mark && !mark->known ? mark : nullptr;
          if (record_) record_->box = {0, 0, 0, 0};
          DrawText(c, mapping);
          if (record_) {
            if (c.clip) record_->box = Intersect(record_->box, ClipPixels(*c.clip, mapping));
            record_->known = true;
          }
          record_ = nullptr;
        }
      }
    }
  }
  lists_.clear();
  clipLimit_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  Sweep();
}

void SdlDrawer::DrawList(const zen::DrawList& list, const PixelMapping& m) {
  for (const DrawCommand& c : list.Commands()) {
    SetClip(c.clip, m);
    if (c.kind == DrawCommand::Kind::Triangles) DrawTriangles(c, m);
    else DrawText(c, m);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::SetClip(const std::optional<Rect>& clip, const PixelMapping& m) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, clipLimit_ ? &*clipLimit_ : nullptr);
    return;
  }
  SDL_Rect r = ClipPixels(*clip, m);
  if (clipLimit_) r = Intersect(r, *clipLimit_);
  SDL_RenderSetClipRect(renderer_, &r);
}

// --- [textures] ---------------------------------------------------------------

SDL_Texture* SdlDrawer::Upload(const TexturePtr& t, bool* opaque) {
  if (!t || t->width <= 0 || t->height <= 0) return nullptr;
  if (auto it = textures_.find(t.get()); it != textures_.end()) {
    const TexEntry& e = it->second;
    if (e.tex && e.version == t->version && !e.owner.expired() && e.w == t->width && e.h == t->height) {
      if (opaque) *opaque = e.opaque;
      return e.tex;
    }
  }
  if (!t->Ensure()) return nullptr;
  TexEntry& e = textures_[t.get()];
  if (e.tex) ForgetStretched(e.tex);  // stretched from the pixels about to change
  if (e.tex && (e.w != t->width || e.h != t->height || e.owner.expired())) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
  if (!e.tex) {
    e.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t->width, t->height);
    if (!e.tex) {
      Log::Error(Str("Cannot make texture \"", t->name, "\": ", SDL_GetError()));
      textures_.erase(t.get());
      return nullptr;
    }
    SDL_SetTextureScaleMode(e.tex, t->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  // Straight alpha: every SDL renderer, the software one included, blends it.
  // Pixels that go once uploaded are turned in place, not copied first.
  const bool goes = static_cast<bool>(t->source);
  std::vector<uint32_t> copy(goes ? 0 : t->pixels.size());
  uint32_t* straight = goes ? t->pixels.data() : copy.data();
  bool solid = true;
  for (size_t i = 0; i < t->pixels.size(); ++i) {
    uint32_t p = t->pixels[i];
    uint32_t a = p >> 24;
    solid = solid && a == 255;
    if (a == 0) {
      straight[i] = 0;
    } else if (a == 255) {
      straight[i] = p;
    } else {
      auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      straight[i] = a << 24 | un((p >> 16) & 0xff) << 16 | un((p >> 8) & 0xff) << 8 | un(p & 0xff);
    }
  }
  SDL_UpdateTexture(e.tex, nullptr, straight, t->width * 4);
  // The renderer has its copy: a picture that can be made again lets its
  // own go (the software renderer's copy is as large as the picture).
  t->Release();
  e.owner = t;
  e.version = t->version;
  e.w = t->width;
  e.h = t->height;
  e.opaque = solid;
  if (opaque) *opaque = solid;
  return e.tex;
}

void SdlDrawer::Sweep() {
  // Stretched copies go when their picture goes or after a few seconds unused.
  std::erase_if(stretched_, [&](const StretchEntry& e) {
    if (frame_ - e.lastUsed <= 180) return false;
    SDL_DestroyTexture(e.tex);
    return true;
  });
  for (auto* cache : {&textures_, &silhouettes_}) {
    for (auto it = cache->begin(); it != cache->end();) {
      if (it->second.owner.expired()) {
        ForgetStretched(it->second.tex);
        SDL_DestroyTexture(it->second.tex);
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
  // Text runs unused for a few seconds go; a changing counter makes many.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > 180) {
      ForgetStretched(it->second.tex);
      SDL_DestroyTexture(it->second.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- [geometry] ---------------------------------------------------------------

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

SDL_Texture* SdlDrawer::Stretched(SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
  for (StretchEntry& e : stretched_) {
    if (e.source == tex && e.w == w && e.h == h && e.src.x == src.x && e.src.y == src.y && e.src.w == src.w &&
        e.src.h == src.h) {
      e.lastUsed = frame_;
      return e.tex;
    }
  }
  // A picture whose size changes every frame (a growing banner) is
  // stretched once a frame; a bound keeps a cloud of particles of many
  // sizes from piling them up.
  constexpr size_t kMaxStretched = 256;
  if (stretched_.size() >= kMaxStretched) return nullptr;
  SDL_Texture* out = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!out) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{0, 0, 0, 0};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &blend);
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(tex, &mode);
  bool ok = SDL_SetRenderTarget(renderer_, out) == 0;
  if (ok) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    ok = SDL_RenderCopy(renderer_, tex, &src, nullptr) == 0;
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureScaleMode(tex, mode);
  }
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  if (!ok) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  SDL_SetTextureScaleMode(out, SDL_ScaleModeNearest);
  stretched_.push_back({tex, src, w, h, out, frame_});
  return out;
}

void SdlDrawer::ForgetStretched(SDL_Texture* tex) {
  std::erase_if(stretched_, [&](const StretchEntry& e) {
    if (e.source != tex) return false;
    SDL_DestroyTexture(e.tex);
    return true;
  });
}

// Most pictures are upright rectangles with one colour on every corner.
// Those (unless added as light) go through SDL's copy path, several times
// faster than its generic triangles in the software renderer and the same
// picture: the colour becomes the texture's colour and alpha modulation.
// Plain rectangles of one colour (backgrounds, bars) become fills.
// Anything rotated, flipped, shaded per corner or cut from a texture off
// its pixel grid stays geometry.
bool SdlDrawer::DrawUprightQuad(SDL_Texture* tex, int texW, int texH, const SDL_Vertex* v, int n, const int* idx,
                                int ni, bool dryRun) {
  if (n != 4 || ni != 6 || (tex && (texW <= 0 || texH <= 0))) return false;
  const SDL_Color col = v[0].color;
  for (int i = 1; i < 4; ++i) {
    const SDL_Color& o = v[i].color;
    if (o.r != col.r || o.g != col.g || o.b != col.b || o.a != col.a) return false;
  }
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
  }
  if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return false;
  // Every corner on the rectangle's corners, its texture coordinate rising
  // with x and y (no flips), and the two triangles covering it once.
  constexpr float kEps = 1e-3f;
  auto near = [](float a, float b, float eps) { return std::fabs(a - b) <= eps; };
  float u0 = 0, u1 = 0, t0 = 0, t1 = 0;
  bool seen[4] = {false, false, false, false};
  for (int i = 0; i < 4; ++i) {
    const bool left = near(v[i].position.x, x0, kEps), right = near(v[i].position.x, x1, kEps);
    const bool top = near(v[i].position.y, y0, kEps), bottom = near(v[i].position.y, y1, kEps);
    if (left == right || top == bottom) return false;
    const int corner = (right ? 1 : 0) + (bottom ? 2 : 0);
    if (seen[corner]) return false;
    seen[corner] = true;
    (right ? u1 : u0) = v[i].tex_coord.x;
    (bottom ? t1 : t0) = v[i].tex_coord.y;
  }
  for (int i = 0; tex && i < 4; ++i) {
    const bool right = near(v[i].position.x, x1, kEps), bottom = near(v[i].position.y, y1, kEps);
    if (!near(v[i].tex_coord.x, right ? u1 : u0, 1e-5f) || !near(v[i].tex_coord.y, bottom ? t1 : t0, 1e-5f))
      return false;
  }
  if (tex && (!(u1 > u0) || !(t1 > t0))) return false;
  auto area = [&](int a, int b, int c) {
    return std::fabs((v[b].position.x - v[a].position.x) * (v[c].position.y - v[a].position.y) -
                     (v[c].position.x - v[a].position.x) * (v[b].position.y - v[a].position.y)) * 0.5f;
  };
  const float half = (x1 - x0) * (y1 - y0) * 0.5f;
  if (!near(area(idx[0], idx[1], idx[2]), half, half * 1e-3f) || !near(area(idx[3], idx[4], idx[5]), half, half * 1e-3f))
    return false;
  int shared = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 3; j < 6; ++j) shared += idx[i] == idx[j];
  if (shared != 2) return false;
  if (dryRun) {
    if (!tex) return true;
  } else if (!tex) {
    // A plain rectangle of one colour: a fill (the blend mode is set).
    const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    return SDL_RenderFillRectF(renderer_, &r) == 0;
  }
  // The source on whole texture pixels.
  const float sx = u0 * texW, sy = t0 * texH, sw = (u1 - u0) * texW, sh = (t1 - t0) * texH;
  SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), static_cast<int>(std::lround(sw)),
               static_cast<int>(std::lround(sh))};
  if (!near(sx, src.x, 0.01f) || !near(sy, src.y, 0.01f) || !near(sw, src.w, 0.01f) || !near(sh, src.h, 0.01f) ||
      src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > texW || src.y + src.h > texH)
    return false;
  if (dryRun) return true;
  const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  // The software renderer samples its triangles at the nearest texel, and
  // its linear stretch of a blended picture leaves garbage in soft edges:
  // a scaled copy there samples the nearest texel too, from a copy
  // stretched once (see Stretched).
  const bool scaled = std::fabs(dst.w - src.w) > 0.5f || std::fabs(dst.h - src.h) > 0.5f;
  if (scaled && software_) {
    // Placed on whole pixels as the renderer places a copy: truncated.
    const SDL_Rect whole{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                         static_cast<int>(y1 - y0)};
    if (SDL_Texture* st = whole.w > 0 && whole.h > 0 ? Stretched(tex, src, whole.w, whole.h) : nullptr) {
      SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
      SDL_GetTextureBlendMode(tex, &blend);
      SDL_SetTextureBlendMode(st, blend);
      SDL_SetTextureColorMod(st, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(st, col.a);
      return SDL_RenderCopy(renderer_, st, nullptr, &whole) == 0;
    }
  }
  SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(tex, col.a);
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (scaled && software_) {
    SDL_GetTextureScaleMode(tex, &mode);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  }
  const bool ok = SDL_RenderCopyF(renderer_, tex, &src, &dst) == 0;
  if (scaled && software_) SDL_SetTextureScaleMode(tex, mode);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return ok;
}

// A grid of such quads, two triangles each (a nine-slice panel), is as
// many copies, once every cell has been found to be one.
int SdlDrawer::DrawUprightQuads(SDL_Texture* tex, int texW, int texH, const SDL_Vertex* v, int n, const int* idx,
                                int ni) {
  if (n == 4) return DrawUprightQuad(tex, texW, texH, v, n, idx, ni) ? 1 : 0;
  if (ni % 6 != 0 || ni > 6 * 16) return 0;
  for (bool dry : {true, false}) {
    for (int g = 0; g < ni; g += 6) {
      SDL_Vertex cell[4];
      int cellIdx[6], used = 0, at[4];
      for (int k = 0; k < 6; ++k) {
        int j = 0;
        while (j < used && at[j] != idx[g + k]) ++j;
        if (j == used) {
          if (used == 4) return 0;
          at[used] = idx[g + k];
          cell[used++] = v[idx[g + k]];
        }
        cellIdx[k] = j;
      }
      if (used != 4 || !DrawUprightQuad(tex, texW, texH, cell, 4, cellIdx, 6, dry)) return 0;
    }
  }
  return ni / 6;
}

void SdlDrawer::DrawTriangles(const DrawCommand& c, const PixelMapping& m) {
  if (c.vertices.empty() || c.indices.empty()) return;
  bool opaque = false;
  SDL_Texture* tex = c.texture ? Upload(c.texture, &opaque) : nullptr;
  if (c.texture && !tex) return;
  vbuf_.resize(c.vertices.size());
  for (size_t i = 0; i < c.vertices.size(); ++i) {
    const DrawVertex& v = c.vertices[i];
    Vec2 p = m.Map(v.position);
    vbuf_[i].position = {p.x, p.y};
    vbuf_[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
    vbuf_[i].tex_coord = {v.uv.x, v.uv.y};
  }
  // Solid, untinted pictures (backdrops) need no blending, which the
  // software renderer does much faster.
  // A widget material asks for additive light the same way a renderer's does.
  const bool additive = c.additive || (c.material && c.material->additive);
  bool solid = !additive && (tex ? opaque : true);
  for (size_t i = 0; solid && i < vbuf_.size(); ++i) solid = vbuf_[i].color.a == 255;
  SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : (solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (tex) SDL_SetTextureBlendMode(tex, mode);
  else SDL_SetRenderDrawBlendMode(renderer_, mode);
  for (int i : c.indices) {
    if (i < 0 || static_cast<size_t>(i) >= c.vertices.size()) return;  // a broken list draws nothing
  }
  // Added light in a picture stays geometry (SDL's software copy of it has
  // shown garbage); a plain added rectangle is a fill.
  int copies = 0;
  if (!tex || !additive)
    copies = DrawUprightQuads(tex, tex ? c.texture->width : 0, tex ? c.texture->height : 0, vbuf_.data(),
                              static_cast<int>(vbuf_.size()), c.indices.data(), static_cast<int>(c.indices.size()));
  if (copies > 0) {
    stats_.copies += copies;
  } else if (SDL_RenderGeometry(renderer_, tex, vbuf_.data(), static_cast<int>(vbuf_.size()), c.indices.data(),
                         static_cast<int>(c.indices.size())) == 0) {
    ++stats_.geometryCalls;
    stats_.triangles += static_cast<int>(c.indices.size() / 3);
  }
  if (c.material && c.material->GetFloat("_Width") > 0) DrawShine(c, m);
}

// --- [shine] ------------------------------------------------------------------

// SDL draws no shaders, so the band is geometry: every triangle of the
// command is cut to the band's two halves and drawn again in white, added,
// through the picture's silhouette, with the vertex alpha rising from the
// band's edge to its middle and falling again (exact, since the band's
// brightness is linear across each half). The band is measured over the
// command's own rectangle: 0 at its left edge, 1 at its right, leaning so
// that its top runs ahead of its bottom. "_TimeController" 0 puts the band
// just off the left edge and 1 just off the right, so a sweep from 0 to 1
// enters and leaves the picture cleanly.

namespace {

constexpr float kShineLean = 0.35f;  // across per unit down, in fractions of the rectangle
constexpr float kShinePeak = 0.8f;   // alpha of the white at the band's middle

struct BandPoint {
  Vec2 position, uv;
  float alpha = 1;
  float s = 0;  // place across the band's axis
};

BandPoint Mix(const BandPoint& a, const BandPoint& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.alpha + (b.alpha - a.alpha) * t,
          a.s + (b.s - a.s) * t};
}

// Keeps the part of a convex polygon with s >= bound (above) or s <= bound.
void Cut(std::vector<BandPoint>& poly, float bound, bool above) {
  std::vector<BandPoint> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const BandPoint& a = poly[i];
    const BandPoint& b = poly[(i + 1) % poly.size()];
    const float da = above ? a.s - bound : bound - a.s, db = above ? b.s - bound : bound - b.s;
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
  }
  poly.swap(out);
}

}  // namespace

SDL_Texture* SdlDrawer::Silhouette(const TexturePtr& t) {
  if (!t || t->width <= 0 || t->height <= 0) return nullptr;
  if (auto it = silhouettes_.find(t.get()); it != silhouettes_.end()) {
    const TexEntry& e = it->second;
    if (e.tex && e.version == t->version && !e.owner.expired() && e.w == t->width && e.h == t->height) return e.tex;
  }
  if (!t->Ensure()) return nullptr;
  TexEntry& e = silhouettes_[t.get()];
  if (e.tex) SDL_DestroyTexture(e.tex);
  e.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t->width, t->height);
  if (!e.tex) {
    silhouettes_.erase(t.get());
    return nullptr;
  }
  SDL_SetTextureScaleMode(e.tex, t->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  std::vector<uint32_t> white(t->pixels.size());
  // Alpha squared: the solid face shines, soft shadows and glows round it hardly.
  for (size_t i = 0; i < white.size(); ++i) {
    const uint32_t a = t->pixels[i] >> 24, lit = (a * a + 127) / 255;
    white[i] = lit ? (lit << 24 | 0xffffffu) : 0;
  }
  SDL_UpdateTexture(e.tex, nullptr, white.data(), t->width * 4);
  t->Release();
  e.owner = t;
  e.version = t->version;
  e.w = t->width;
  e.h = t->height;
  return e.tex;
}

void SdlDrawer::DrawShine(const DrawCommand& c, const PixelMapping& m) {
  const float width = std::min(1.0f, c.material->GetFloat("_Width"));
  const float time = Clamp01(c.material->GetFloat("_TimeController"));
  SDL_Texture* tex = c.texture ? Silhouette(c.texture) : nullptr;
  if (c.texture && !tex) return;
  Vec2 lo = c.vertices[0].position, hi = lo;
  for (const DrawVertex& v : c.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  const float w = hi.x - lo.x, h = hi.y - lo.y;
  if (w < 1e-3f || h < 1e-3f) return;
  auto across = [&](Vec2 p) { return ((p.x - lo.x) / w + kShineLean * (p.y - lo.y) / h) / (1 + kShineLean); };
  const float half = width * 0.5f, middle = -half + time * (1 + width);

  std::vector<SDL_Vertex> out;
  std::vector<int> idx;
  std::vector<BandPoint> poly;
  for (size_t k = 0; k + 2 < c.indices.size(); k += 3) {
    for (int side = 0; side < 2; ++side) {
      // Side 0 rises from the band's leading edge to its middle, side 1 falls.
      const float from = side == 0 ? middle - half : middle, to = from + half;
      poly.clear();
      for (size_t j = 0; j < 3; ++j) {
        const DrawVertex& v = c.vertices[c.indices[k + j]];
        poly.push_back({v.position, v.uv, v.color.a, across(v.position)});
      }
      Cut(poly, from, true);
      Cut(poly, to, false);
      if (poly.size() < 3) continue;
      const int base = static_cast<int>(out.size());
      for (const BandPoint& p : poly) {
        const float rise = side == 0 ? (p.s - from) / half : (to - p.s) / half;
        const Vec2 at = m.Map(p.position);
        out.push_back({{at.x, at.y}, {255, 250, 232, Byte(p.alpha * kShinePeak * Clamp01(rise))}, {p.uv.x, p.uv.y}});
      }
      for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
        idx.insert(idx.end(), {base, base + i, base + i + 1});
    }
  }
  if (idx.empty()) return;
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
  else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
  if (SDL_RenderGeometry(renderer_, tex, out.data(), static_cast<int>(out.size()), idx.data(),
                         static_cast<int>(idx.size())) == 0) {
    ++stats_.geometryCalls;
    stats_.triangles += static_cast<int>(idx.size() / 3);
  }
}

// --- [text] -------------------------------------------------------------------

SDL_Texture* SdlDrawer::TextRun(const std::string& font, bool bold, int px, int outline, const std::string& text,
                                int& w, int& h) {
  std::string key = font + (bold ? "|b|" : "|r|") + std::to_string(px) + "|" + std::to_string(outline) + "|" + text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    w = it->second.w;
    h = it->second.h;
    return it->second.tex;
  }
  TTF_Font* f = fonts_ ? fonts_->Get(font, bold, px, outline) : nullptr;
  if (!f) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  texts_[key] = {tex, w, h, frame_};
  return tex;
}

void SdlDrawer::LayOutText(const DrawCommand& c, const PixelMapping& m, std::vector<TextRunAt>& out) {
  if (c.text.empty() || c.color.a <= 0 || c.fontSize <= 0) return;
  const FontMetrics& metrics = FontMetrics::Current();
  std::vector<std::string> lines = BreakLines(metrics, c.font, c.fontSize, c.bold, c.text, c.wrap ? c.rect.width : 0);
  float lineH = metrics.Measure(c.font, c.fontSize, c.bold, "Ag").y;
  float blockH = lineH * static_cast<float>(lines.size());
  float y = c.rect.y;
  if (c.valign == VAlign::Middle) y += (c.rect.height - blockH) * 0.5f;
  else if (c.valign == VAlign::Bottom) y += c.rect.height - blockH;

  int px = std::max(1, static_cast<int>(std::lround(c.fontSize * m.scale)));
  int outline = c.outlineColor.a > 0 && c.outlineWidth > 0
                    ? std::max(1, static_cast<int>(std::lround(c.outlineWidth * m.scale)))
                    : 0;
  for (const std::string& line : lines) {
    if (!line.empty()) {
      float lw = metrics.Measure(c.font, c.fontSize, c.bold, line).x;
      float x = c.rect.x;
      if (c.halign == HAlign::Center) x += (c.rect.width - lw) * 0.5f;
      else if (c.halign == HAlign::Right) x += c.rect.width - lw;
      Vec2 at = m.Map({x, y});
      at = {std::round(at.x), std::round(at.y)};  // glyphs stay crisp on whole pixels
      auto run = [&](int ol, Color col) {
        int w = 0, h = 0;
        SDL_Texture* t = TextRun(c.font, c.bold, px, ol, line, w, h);
        if (t) out.push_back({t, at.x - ol, at.y - ol, w, h, col});
      };
      if (outline > 0) run(outline, c.outlineColor);
      run(0, c.color);
    }
    y += lineH;
  }
}

void SdlDrawer::DrawText(const DrawCommand& c, const PixelMapping& m) {
  runs_.clear();
  LayOutText(c, m, runs_);
  for (const TextRunAt& r : runs_) {
    SDL_SetTextureBlendMode(r.tex, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const float x1 = r.x0 + r.w, y1 = r.y0 + r.h;
    SDL_Color vc{Byte(r.color.r), Byte(r.color.g), Byte(r.color.b), Byte(r.color.a)};
    SDL_Vertex q[4] = {{{r.x0, r.y0}, vc, {0, 0}}, {{x1, r.y0}, vc, {1, 0}}, {{x1, y1}, vc, {1, 1}}, {{r.x0, y1}, vc, {0, 1}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (c.additive || !DrawUprightQuad(r.tex, r.w, r.h, q, 4, kQuad, 6)) SDL_RenderGeometry(renderer_, r.tex, q, 4, kQuad, 6);
    ++stats_.textRuns;
    if (record_) record_->box = Union(record_->box, Cover(r.x0, r.y0, x1, y1, kBoxMargin));
  }
}

}  // namespace zen
