#include "engine/art/art_library.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/art/paint.h"
#include "engine/core/log.h"

namespace zen {

struct ArtLibrary::Entry {
  std::string path;
  RsvgHandle* svg = nullptr;  // null for painted pictures
  Painter painter;
  Vec2 size;                  // reference pixels
  TexturePtr texture;
  SpritePtr sprite;
  ~Entry() {
    if (svg) g_object_unref(svg);
  }
};

ArtLibrary::ArtLibrary(float scale) : scale_(scale > 0 ? scale : 1) {}
ArtLibrary::~ArtLibrary() = default;

namespace {

int Pixels(float reference, float scale) { return std::max(1, static_cast<int>(std::lround(reference * scale))); }

std::string ErrorText(GError* err) {
  std::string s = err && err->message ? err->message : "unknown error";
  if (err) g_error_free(err);
  return s;
}

}  // namespace

void ArtLibrary::Rasterise(Entry& e) {
  int w = Pixels(e.size.x, scale_), h = Pixels(e.size.y, scale_);
  if (e.svg) {
    RsvgHandle* svg = e.svg;
    float s = scale_;
    RepaintTexture(*e.texture, w, h, 1.0, [&](cairo_t* cr) {
      RsvgRectangle viewport{0, 0, e.size.x * s, e.size.y * s};
      GError* err = nullptr;
      if (!rsvg_handle_render_document(svg, cr, &viewport, &err))
        Log::Error(Str("Cannot draw picture \"", e.path, "\": ", ErrorText(err)));
    });
  } else {
    RepaintTexture(*e.texture, w, h, scale_, e.painter);
  }
  e.sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  e.sprite->pixelsPerUnit = kPixelsPerUnit * (static_cast<float>(w) / e.size.x);
}

bool ArtLibrary::LoadFile(const std::filesystem::path& file, const std::string& path, ResourceRegistry& registry) {
  GError* err = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(file.string().c_str(), &err);
  if (!svg) {
    Log::Error(Str("Cannot read picture ", file.string(), ": ", ErrorText(err)));
    return false;
  }
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(svg, &w, &h) || w <= 0 || h <= 0) {
    Log::Error(Str("Picture ", file.string(), " has no width and height in pixels; skipped."));
    g_object_unref(svg);
    return false;
  }
  auto e = std::make_unique<Entry>();
  e->path = path;
  e->svg = svg;
  e->size = {static_cast<float>(w), static_cast<float>(h)};
  e->texture = std::make_shared<Texture>();
  e->texture->name = path;
  e->sprite = std::make_shared<Sprite>();
  e->sprite->name = path;
  e->sprite->texture = e->texture;
  Rasterise(*e);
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
  auto e = std::make_unique<Entry>();
  e->path = path;
  e->painter = std::move(paint);
  e->size = {std::max(1.0f, size.x), std::max(1.0f, size.y)};
  e->texture = std::make_shared<Texture>();
  e->texture->name = path;
  e->sprite = std::make_shared<Sprite>();
  e->sprite->name = path;
  e->sprite->texture = e->texture;
  e->sprite->pivot = pivot;
  Rasterise(*e);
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
  for (auto& e : entries_) Rasterise(*e);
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
