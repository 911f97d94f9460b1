/*
 * Indexes DejaVu font files by file stem, opens them on demand and measures and wraps text with
 * them. The FontLibrary constructor fills the index, and later requests pass a name through
 * ResolveName to reach a file or an open font. Opened fonts stay in a cache that the library owns
 * until its destructor. TtfFontMetrics draws on that cache at one fixed size and scales the
 * result, and BreakLines decides its breaks through whatever FontMetrics it is handed.
 */
#include "engine/sdl/fonts.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace zen {

namespace {
// Measuring happens at one size and scales; glyph advances scale linearly
// well enough for layout.
constexpr int kMeasureSize = 64;
}  // namespace

// Order matters: the constructor keeps the first file it meets for each stem, so an earlier folder
// overrides a later one. The last entry also contains the first three system folders and acts as
// the catch-all.
std::vector<std::filesystem::path> FontLibrary::SearchFolders() {
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("ZEN_FONT_DIR"); env && *env) dirs.emplace_back(env);
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  dirs.emplace_back("/usr/share/fonts/dejavu");
  dirs.emplace_back("/usr/share/fonts/TTF");
  if (const char* home = std::getenv("HOME"); home && *home) dirs.push_back(std::filesystem::path(home) / ".local/share/fonts");
  dirs.emplace_back("/usr/local/share/fonts");
  dirs.emplace_back("/usr/share/fonts");
  return dirs;
}

FontLibrary::FontLibrary() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(Str("Cannot start the font renderer: ", TTF_GetError()));
    return;
  }
  // With an error code the filesystem calls report a missing or unreadable folder here instead of
  // throwing, and the search moves on.
  std::error_code ec;
  for (const auto& dir : SearchFolders()) {
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
      const auto& p = it->path();
      if (p.extension() != ".ttf") continue;
      std::string stem = p.stem().string();
      if (stem.rfind("DejaVu", 0) == 0 && !files_.count(stem)) files_[stem] = p;
    }
    // The regular and bold faces are enough to stop, so other DejaVu faces that exist only in
    // later folders stay unindexed.
    if (files_.count("DejaVuSans") && files_.count("DejaVuSans-Bold")) break;
  }
  ok_ = files_.count("DejaVuSans") > 0;
  if (!ok_) Log::Error("No DejaVu font found (install fonts-dejavu-core); text is not drawn.");
}

FontLibrary::~FontLibrary() {
  // Fonts may be closed only while SDL2_ttf is running; after TTF_Quit the pointers are left
  // alone.
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
}

// Tries the bold cut of the name, then falls back to the default face. With both default faces
// indexed, an unknown "Foo" in bold becomes "DejaVuSans-Bold". Once ok_ is true the result is a
// key of files_, which Get relies on.
std::string FontLibrary::ResolveName(const std::string& name, bool bold) const {
  std::string n = name.empty() ? "DejaVuSans" : name;
  if (bold && n.find("Bold") == std::string::npos) {
    if (files_.count(n + "-Bold")) n += "-Bold";
  }
  if (!files_.count(n)) n = bold && files_.count("DejaVuSans-Bold") ? "DejaVuSans-Bold" : "DejaVuSans";
  return n;
}

std::optional<std::filesystem::path> FontLibrary::FileFor(const std::string& name, bool bold) const {
  if (!ok_) return std::nullopt;
  auto it = files_.find(ResolveName(name, bold));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

TTF_Font* FontLibrary::Get(const std::string& name, bool bold, int pixelSize, int outline) {
  if (!ok_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  std::string n = ResolveName(name, bold);
  // The key is built after clamping and resolving, so sizes 600 and 512 share one font. The
  // outline belongs in it because it is set on the font object itself.
  auto key = std::make_tuple(n, pixelSize, outline);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(files_[n].string().c_str(), pixelSize);
  if (!f) {
    Log::Error(Str("Cannot open font ", files_[n].string(), ": ", TTF_GetError()));
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  open_[key] = f;
  return f;
}

Vec2 TtfFontMetrics::Measure(const std::string& font, float fontSize, bool bold, const std::string& text) const {
  TTF_Font* f = fonts_ ? fonts_->Get(font, bold, kMeasureSize) : nullptr;
  if (!f) return FontMetrics::Measure(font, fontSize, bold, text);
  float k = fontSize / kMeasureSize;
  float width = 0;
  int lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int w = 0, h = 0;
    if (!line.empty()) {
      // The literals are split because "\x01b" would be read as the single hex escape 0x1b. The
      // control characters keep font name, weight and text apart.
      std::string key = font + (bold ? "\x01" "b\x01" : "\x01" "r\x01") + line;
      if (auto it = widths_.find(key); it != widths_.end()) {
        w = it->second;
      } else {
        TTF_SizeUTF8(f, line.c_str(), &w, &h);
        if (widths_.size() >= 8192) widths_.clear();  // a counter that never repeats stays bounded
        widths_.emplace(std::move(key), w);
      }
    }
    width = std::max(width, w * k);
    ++lines;
    // Text after the last '\n' counts as a line even when empty: "a\n" is two lines high, and an
    // empty string is one.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {width, lines * TTF_FontLineSkip(f) * k};
}

float TtfFontMetrics::LineHeight(const std::string& font, float fontSize, bool bold) const {
  TTF_Font* f = fonts_ ? fonts_->Get(font, bold, kMeasureSize) : nullptr;
  return f ? TTF_FontLineSkip(f) * fontSize / kMeasureSize : fontSize * 1.17f;
}

std::vector<std::string> BreakLines(const FontMetrics& m, const std::string& font, float fontSize, bool bold,
                                    const std::string& text, float maxWidth) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (maxWidth <= 0) {
      out.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      // The bound includes para.size(), so an empty paragraph still runs once and yields an empty
      // line.
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // Greedy fill: if "aa bb" measures 90 and "aa bb cc" 130 against a maxWidth of 100, "aa
        // bb" is output and "cc" starts the next line. An empty line accepts its word unmeasured,
        // so an overlong word neither loops nor leaves a blank line before it.
        if (!line.empty() && m.Measure(font, fontSize, bold, candidate).x > maxWidth) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        i = sp + 1;
      }
      out.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace zen
