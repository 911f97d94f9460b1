// Pictures: a texture is a block of RGBA pixels; a sprite is a rectangle of
// a texture with a pivot and a scale from pixels to world units.
//
// Art is rasterised at the window's real pixel size, so a sprite's pixel
// count may change while its world size (pixels / pixelsPerUnit) stays put.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace zen {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  // Row-major from the top, 0xAARRGGBB, premultiplied alpha.
  std::vector<uint32_t> pixels;
  // Bumped whenever the pixels change, so backends know to upload again.
  uint64_t version = 1;
  bool smooth = true;  // linear filtering (pixel art turns it off)

  // Pixels made on demand. A texture with a source may have its size set
  // and no pixels yet (a picture nobody has drawn costs no memory), and may
  // let its pixels go once a renderer holds a copy; Ensure() makes them
  // again, as they were, without a new version.
  std::function<void(Texture&)> source;

  static std::shared_ptr<Texture> Solid(std::string name, int w, int h, Color c);
  void Touch() { ++version; }
  bool HasPixels() const { return width > 0 && height > 0 && pixels.size() >= static_cast<size_t>(width) * height; }
  // True when the pixels are there (made now from the source if need be).
  bool Ensure();
  // Lets the pixels go when the source can make them again.
  void Release();
};
using TexturePtr = std::shared_ptr<Texture>;

struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect rect;                   // in texture pixels, origin top left
  Vec2 pivot{0.5f, 0.5f};      // 0..1 within the rect, origin bottom left
  float pixelsPerUnit = 100;
  // Nine-slice borders in pixels (left, bottom, right, top); zero: none.
  Vec4 border;

  Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  static std::shared_ptr<Sprite> FromTexture(TexturePtr tex, float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
};
using SpritePtr = std::shared_ptr<Sprite>;

// 0xAARRGGBB premultiplied from a straight-alpha colour.
uint32_t PackPremultiplied(Color c);
Color UnpackPremultiplied(uint32_t argb);

}  // namespace zen
