#include "engine/art/art_library.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

#include "engine/art/paint.h"
#include "engine/core/log.h"

namespace zen {

namespace {

int Pixels(float reference, float scale) { return std::max(1, static_cast<int>(std::lround(reference * scale))); }

std::string ErrorText(GError* err) {
  std::string s = err && err->message ? err->message : "unknown error";
  if (err) g_error_free(err);
  return s;
}

// FNV-1a, 64 bits: a cache key, not a defence against anyone.
uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// What else changes a raster: the libraries that make it and this format.
const std::string& LibraryVersions() {
  static const std::string v = Str("zen-raster-1 rsvg ", rsvg_major_version, ".", rsvg_minor_version, ".",
                                   rsvg_micro_version, " cairo ", cairo_version_string());
  return v;
}

bool ReadBytes(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

RsvgHandle* ParseSvg(const std::string& bytes, const std::filesystem::path& file, std::string& error) {
  GError* err = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &err);
  if (!svg) error = Str("Cannot read picture ", file.string(), ": ", ErrorText(err));
  return svg;
}

}  // namespace

// What the library and the sources of its textures share: a texture may
// outlive the library (a renderer or a scene still holds it), so its source
// holds this and its entry weakly, never the library itself.
struct ArtLibrary::Shared {
  std::filesystem::path cacheDir;
  std::uintmax_t cacheCap = kCacheCapBytes;
  std::optional<std::uintmax_t> cacheBytes;  // known after the first write
  int cacheHits = 0, rasterised = 0, painted = 0;

  bool ReadCached(const std::filesystem::path& file, Texture& t, int w, int h);
  void WriteCached(const std::filesystem::path& file, const Texture& t);
  void TrimCache();
};

struct ArtLibrary::Entry {
  std::string path;
  std::filesystem::path file;  // the SVG file; empty for painted pictures
  RsvgHandle* svg = nullptr;   // kept only while a picture waits to be made at once
  Painter painter;
  Vec2 size;                   // reference pixels
  uint64_t contentHash = 0;    // of the SVG file's bytes
  float density = 1;           // the density its pixels are made at
  float scale = 1;             // scale times density
  int w = 1, h = 1;            // its pixels
  TexturePtr texture;
  SpritePtr sprite;
  std::shared_ptr<Shared> shared;
  ~Entry() {
    if (svg) g_object_unref(svg);
  }
  std::filesystem::path CacheFile() const;
  void Make(Texture& t);
};

ArtLibrary::ArtLibrary(float scale) : scale_(scale > 0 ? scale : 1), shared_(std::make_shared<Shared>()) {
  // The SVG library blurs on a pool of worker threads that spin between
  // jobs, costing far more processor time than they save on pictures this
  // small. One worker (unless the player's environment says otherwise).
  setenv("RAYON_NUM_THREADS", "1", 0);
}
ArtLibrary::~ArtLibrary() = default;

std::filesystem::path ArtLibrary::Entry::CacheFile() const {
  if (shared->cacheDir.empty() || file.empty()) return {};
  const std::string key = Str(LibraryVersions(), " ", w, "x", h);
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.png",
                static_cast<unsigned long long>(Fnv(key.data(), key.size(), contentHash)));
  return shared->cacheDir / name;
}

void ArtLibrary::Entry::Make(Texture& t) {
  if (file.empty()) {
    RepaintTexture(t, w, h, scale, painter);
    ++shared->painted;
    return;
  }
  const std::filesystem::path cached = CacheFile();
  if (!cached.empty() && shared->ReadCached(cached, t, w, h)) {
    ++shared->cacheHits;
    return;
  }
  RsvgHandle* handle = svg;
  svg = nullptr;
  if (!handle) {
    // Read again: only its size was kept since it was loaded.
    std::string bytes, error;
    if (ReadBytes(file, bytes)) handle = ParseSvg(bytes, file, error);
    else error = Str("Cannot read picture ", file.string(), ": it is gone or unreadable");
    if (!handle) Log::Error(error);
  }
  bool drawn = handle != nullptr;
  RepaintTexture(t, w, h, 1.0, [&](cairo_t* cr) {
    if (!handle) return;  // a clear picture rather than none, so it is not tried every frame
    RsvgRectangle viewport{0, 0, size.x * scale, size.y * scale};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(handle, cr, &viewport, &err)) {
      Log::Error(Str("Cannot draw picture \"", path, "\": ", ErrorText(err)));
      drawn = false;
    }
  });
  if (handle) g_object_unref(handle);
  ++shared->rasterised;
  if (drawn && !cached.empty()) shared->WriteCached(cached, t);
}

void ArtLibrary::Layout(const std::shared_ptr<Entry>& e) {
  e->density = DensityOf(e->path);
  e->scale = scale_ * e->density;
  e->w = Pixels(e->size.x, e->scale);
  e->h = Pixels(e->size.y, e->scale);
  e->sprite->rect = {0, 0, static_cast<float>(e->w), static_cast<float>(e->h)};
  e->sprite->pixelsPerUnit = kPixelsPerUnit * (static_cast<float>(e->w) / e->size.x);
  Texture& t = *e->texture;
  if (!onDemand_) {
    t.source = nullptr;
    e->Make(t);
    return;
  }
  if (e->svg) {
    // Parsed only for its size: made again from the file when first drawn.
    g_object_unref(e->svg);
    e->svg = nullptr;
  }
  t.width = e->w;
  t.height = e->h;
  std::vector<uint32_t>().swap(t.pixels);
  t.Touch();
  t.source = [weak = std::weak_ptr<Entry>(e)](Texture& tex) {
    if (auto entry = weak.lock(); entry && entry->w == tex.width && entry->h == tex.height) entry->Make(tex);
  };
}

bool ArtLibrary::Shared::ReadCached(const std::filesystem::path& file, Texture& t, int w, int h) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  // Cairo writes a picture without transparency as plain RGB.
  const cairo_format_t format = cairo_image_surface_get_format(s);
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                  (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) &&
                  cairo_image_surface_get_width(s) == w && cairo_image_surface_get_height(s) == h;
  if (ok) {
    cairo_surface_flush(s);
    t.width = w;
    t.height = h;
    t.pixels.resize(static_cast<size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) std::memcpy(&t.pixels[static_cast<size_t>(y) * w], data + y * stride, w * 4);
    if (format == CAIRO_FORMAT_RGB24)
      for (uint32_t& p : t.pixels) p |= 0xff000000u;
    t.Touch();
    // Used now: the oldest-first trim keeps it.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
  }
  cairo_surface_destroy(s);
  return ok;  // a damaged or mismatched entry is rasterised and written again
}

namespace {

// A plain RGBA PNG, written for speed (the fastest deflate, no row
// filters): a first start writes every picture, and a cache entry is read
// far more often than it is written.
bool WriteFastPng(const std::filesystem::path& file, const Texture& t) {
  FILE* f = std::fopen(file.string().c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<unsigned char> row(static_cast<size_t>(t.width) * 4);
  volatile bool ok = false;  // kept across libpng's error jump
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, t.width, t.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < t.height; ++y) {
      for (int x = 0; x < t.width; ++x) {
        // Premultiplied 0xAARRGGBB to straight R, G, B, A, as Cairo reads it back.
        const uint32_t p = t.pixels[static_cast<size_t>(y) * t.width + x];
        const uint32_t a = p >> 24;
        auto un = [a](uint32_t c) { return static_cast<unsigned char>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
        unsigned char* o = &row[static_cast<size_t>(x) * 4];
        o[0] = un((p >> 16) & 0xff);
        o[1] = un((p >> 8) & 0xff);
        o[2] = un(p & 0xff);
        o[3] = static_cast<unsigned char>(a);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  const bool closed = std::fclose(f) == 0;
  return closed && ok;
}

}  // namespace

void ArtLibrary::Shared::WriteCached(const std::filesystem::path& file, const Texture& t) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and renamed, so a reader never sees half a file.
  std::filesystem::path tmp = file;
  tmp += Str(".", getpid(), ".tmp");
  if (!WriteFastPng(tmp, t)) {
    std::filesystem::remove(tmp, ec);
    return;
  }
  const std::uintmax_t bytes = std::filesystem::file_size(tmp, ec);
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return;
  }
  // The folder is looked through once, then its size is kept up to date;
  // only a write that takes it over the cap trims it.
  if (!cacheBytes) {
    TrimCache();
  } else {
    *cacheBytes += bytes;
    if (*cacheBytes > cacheCap) TrimCache();
  }
}

void ArtLibrary::Shared::TrimCache() {
  if (cacheDir.empty()) return;
  struct Item {
    std::filesystem::file_time_type time;
    std::uintmax_t size;
    std::filesystem::path path;
  };
  std::vector<Item> items;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(cacheDir, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
    Item i{it->last_write_time(ec), it->file_size(ec), it->path()};
    if (ec) continue;
    total += i.size;
    items.push_back(std::move(i));
  }
  if (total > cacheCap) {
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.time < b.time; });
    for (const Item& i : items) {
      if (total <= cacheCap) break;
      if (std::filesystem::remove(i.path, ec)) total -= i.size;
    }
  }
  cacheBytes = total;
}

void ArtLibrary::SetCacheFolder(std::filesystem::path folder, std::uintmax_t capBytes) {
  shared_->cacheDir = std::move(folder);
  shared_->cacheCap = capBytes;
  shared_->cacheBytes.reset();
}

const std::filesystem::path& ArtLibrary::CacheFolder() const { return shared_->cacheDir; }
int ArtLibrary::CacheHits() const { return shared_->cacheHits; }
int ArtLibrary::Rasterised() const { return shared_->rasterised; }
int ArtLibrary::Painted() const { return shared_->painted; }

float ArtLibrary::DensityOf(const std::string& path) const {
  float d = 1;
  size_t best = 0;
  for (const auto& [prefix, density] : densities_) {
    if (prefix.size() >= best && path.compare(0, prefix.size(), prefix) == 0) {
      best = prefix.size();
      d = density;
    }
  }
  return d;
}

void ArtLibrary::SetDensity(const std::string& prefix, float density) {
  if (!(density > 0)) return;
  std::erase_if(densities_, [&](const auto& d) { return d.first == prefix; });
  densities_.emplace_back(prefix, density);
  for (auto& e : entries_)
    if (std::fabs(DensityOf(e->path) - e->density) > 1e-4f) Layout(e);
}

bool ArtLibrary::LoadFile(const std::filesystem::path& file, const std::string& path, ResourceRegistry& registry) {
  std::string bytes, error;
  if (!ReadBytes(file, bytes)) {
    Log::Error(Str("Cannot read picture ", file.string(), ": it is gone or unreadable"));
    return false;
  }
  RsvgHandle* svg = ParseSvg(bytes, file, error);
  if (!svg) {
    Log::Error(error);
    return false;
  }
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(svg, &w, &h) || w <= 0 || h <= 0) {
    Log::Error(Str("Picture ", file.string(), " has no width and height in pixels; skipped."));
    g_object_unref(svg);
    return false;
  }
  auto e = std::make_shared<Entry>();
  e->path = path;
  e->file = file;
  e->svg = svg;
  e->shared = shared_;
  e->contentHash = Fnv(bytes.data(), bytes.size());
  e->size = {static_cast<float>(w), static_cast<float>(h)};
  e->texture = std::make_shared<Texture>();
  e->texture->name = path;
  e->sprite = std::make_shared<Sprite>();
  e->sprite->name = path;
  e->sprite->texture = e->texture;
  Layout(e);
  registry.Register<Sprite>(path, e->sprite);
  registry.Register<Texture>("textures/" + path, e->texture);
  std::erase_if(entries_, [&](const auto& old) { return old->path == path; });
  entries_.push_back(std::move(e));
  return true;
}

int ArtLibrary::LoadFolder(const std::filesystem::path& root, const std::string& prefix, ResourceRegistry& registry) {
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    Log::Error(Str("Art folder ", root.string(), " is missing; the game draws without its pictures."));
    return 0;
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& f : files) {
    std::filesystem::path rel = std::filesystem::relative(f, root).replace_extension();
    if (LoadFile(f, prefix + rel.generic_string(), registry)) ++loaded;
  }
  return loaded;
}

SpritePtr ArtLibrary::AddPainted(const std::string& path, Vec2 size, Painter paint, ResourceRegistry& registry,
                                 Vec2 pivot) {
  auto e = std::make_shared<Entry>();
  e->path = path;
  e->painter = std::move(paint);
  e->shared = shared_;
  e->size = {std::max(1.0f, size.x), std::max(1.0f, size.y)};
  e->texture = std::make_shared<Texture>();
  e->texture->name = path;
  e->sprite = std::make_shared<Sprite>();
  e->sprite->name = path;
  e->sprite->texture = e->texture;
  e->sprite->pivot = pivot;
  Layout(e);
  registry.Register<Sprite>(path, e->sprite);
  registry.Register<Texture>("textures/" + path, e->texture);
  SpritePtr s = e->sprite;
  std::erase_if(entries_, [&](const auto& old) { return old->path == path; });
  entries_.push_back(std::move(e));
  return s;
}

void ArtLibrary::SetScale(float scale) {
  if (!(scale > 0) || std::fabs(scale - scale_) < 1e-4f) return;
  scale_ = scale;
  for (auto& e : entries_) Layout(e);
}

std::vector<std::string> ArtLibrary::Paths() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e->path);
  std::sort(out.begin(), out.end());
  return out;
}

Vec2 ArtLibrary::ReferenceSize(const std::string& path) const {
  for (const auto& e : entries_)
    if (e->path == path) return e->size;
  return {};
}

std::filesystem::path FindDataDir(const std::string& folderName) {
  std::error_code ec;
  if (const char* env = std::getenv("ZEN_DATA_DIR"); env && *env) return env;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::is_directory(dir / "data" / "art", ec)) return dir / "data";
    if (std::filesystem::is_directory(dir / "share" / folderName / "art", ec)) return dir / "share" / folderName;
    if (dir == dir.root_path()) break;
  }
  return {};
}

}  // namespace zen
