// The game's pictures: every SVG file below a folder, rasterised at the
// window's real pixel scale and registered as a sprite under its path
// without extension ("art/ui/button_spin"), its texture under
// "textures/" + that path. Painted pictures (Cairo code) join the same
// library so that a change of scale repaints them too.
//
// A picture's world size never changes: at scale s it has s times the
// pixels and s times the pixels per unit. A density per folder (set by the
// scene that shows it) scales that again, so that a picture has about the
// pixels its camera shows rather than four times as many.
//
// On demand (the engine's own library), a picture gets its size at once and
// its pixels the first time something draws or reads it; a renderer that
// has taken its copy lets them go again. A picture that is never shown
// costs neither time nor memory.
//
// With a cache folder, each SVG raster is kept there as a PNG keyed by the
// file's content, its pixel size and the libraries' versions; a later
// start reads it instead of rasterising. The folder is capped in size and
// its oldest entries go first; an unreadable or mismatched entry is
// ignored and written again.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace zen {

class ArtLibrary {
 public:
  // Pixels per world unit at scale 1.
  static constexpr float kPixelsPerUnit = 100;

  // Bytes the raster cache may hold before its oldest entries go.
  static constexpr std::uintmax_t kCacheCapBytes = 64ull << 20;

  explicit ArtLibrary(float scale = 1);
  ~ArtLibrary();
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  // Loads every *.svg below `root` (sorted, so the order is stable). Files
  // that cannot be read are logged and skipped. Returns how many loaded.
  int LoadFolder(const std::filesystem::path& root, const std::string& prefix, ResourceRegistry& registry);
  // One file under an explicit resource path; false (logged) when broken.
  bool LoadFile(const std::filesystem::path& file, const std::string& path, ResourceRegistry& registry);

  // A picture painted by code at `size` reference pixels.
  using Painter = std::function<void(cairo_t*)>;
  SpritePtr AddPainted(const std::string& path, Vec2 size, Painter paint, ResourceRegistry& registry,
                       Vec2 pivot = {0.5f, 0.5f});

  // Re-rasterises everything when the scale differs. Textures and sprites
  // are changed in place, so renderers that hold them stay valid.
  void SetScale(float scale);
  float Scale() const { return scale_; }

  // Pictures whose path starts with `prefix` get `density` times the
  // pixels of the scale (1: 100 pixels a unit at scale 1); the longest
  // matching prefix wins. Pictures already loaded are rasterised again.
  void SetDensity(const std::string& prefix, float density);
  float DensityOf(const std::string& path) const;

  // Pictures loaded or painted from now on are made on first use (see
  // Texture::Ensure) instead of at once.
  void SetOnDemand(bool onDemand) { onDemand_ = onDemand; }
  bool OnDemand() const { return onDemand_; }

  // Where SVG rasters are cached; empty (the default): nowhere.
  void SetCacheFolder(std::filesystem::path folder, std::uintmax_t capBytes = kCacheCapBytes);
  const std::filesystem::path& CacheFolder() const;
  // Counts since the library was made, for tests and the log: pictures read
  // from the cache, SVG pictures rasterised, painted pictures painted.
  int CacheHits() const;
  int Rasterised() const;
  int Painted() const;

  std::vector<std::string> Paths() const;
  // The size of a picture at scale 1 (reference pixels); zero when unknown.
  Vec2 ReferenceSize(const std::string& path) const;

 private:
  struct Entry;
  struct Shared;
  // Sizes the picture for the current scale and density and makes its
  // pixels now, or (on demand) leaves that to its texture's source.
  void Layout(const std::shared_ptr<Entry>& e);
  float scale_;
  bool onDemand_ = false;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::pair<std::string, float>> densities_;
  std::shared_ptr<Shared> shared_;
};

// Where a game's data folder is: $ZEN_DATA_DIR; else, from the executable's
// folder upwards, the first "data" folder with art in it (a build folder
// links the source tree's) or "share/FOLDER" (an installed game, FOLDER
// being its data-folder name). Empty when there is none.
std::filesystem::path FindDataDir(const std::string& folderName);

}  // namespace zen
