// Fonts for the SDL backend: DejaVu faces found at run time (never shipped
// with the game), opened with SDL2_ttf at the sizes asked for, and the
// FontMetrics that layout code measures with. Needs no display.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/draw_list.h"

namespace zen {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL2_ttf failed or no DejaVu face was found (logged once).
  bool Ok() const { return ok_; }
  // The face for a font name ("DejaVuSans", "DejaVuSans-Bold", ...); `bold`
  // picks the bold cut of a regular name. Null when missing.
  TTF_Font* Get(const std::string& name, bool bold, int pixelSize, int outline = 0);
  std::optional<std::filesystem::path> FileFor(const std::string& name, bool bold) const;

  // Where faces are looked for: $ZEN_FONT_DIR, then the usual system folders.
  static std::vector<std::filesystem::path> SearchFolders();

 private:
  std::string ResolveName(const std::string& name, bool bold) const;
  bool ok_ = false;
  std::map<std::string, std::filesystem::path> files_;  // "DejaVuSans-Bold" -> file
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};

// Measures with the real glyphs; sizes in the same units as fontSize.
class TtfFontMetrics final : public FontMetrics {
 public:
  explicit TtfFontMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
  Vec2 Measure(const std::string& font, float fontSize, bool bold, const std::string& text) const override;
  float LineHeight(const std::string& font, float fontSize, bool bold) const;

 private:
  std::shared_ptr<FontLibrary> fonts_;
  // Widths of lines at the measuring size: layout asks for the same few
  // labels every frame, and shaping them is most of what it costs.
  mutable std::unordered_map<std::string, int> widths_;
};

// Breaks text into lines: at '\n', and (when maxWidth > 0) between words so
// that no line is wider than maxWidth, unless one word alone is.
std::vector<std::string> BreakLines(const FontMetrics& metrics, const std::string& font, float fontSize, bool bold,
                                    const std::string& text, float maxWidth);

}  // namespace zen
