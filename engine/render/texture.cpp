/*
 * Converts colours to and from premultiplied pixels, builds textures and sprites, and lets pixels
 * with a source be dropped and made again on demand.
 */
#include "engine/render/texture.h"

#include <cmath>

namespace zen {

uint32_t PackPremultiplied(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
  float a = Clamp01(c.a);
  // Colour is scaled by alpha before rounding: (1, 0.5, 0) at alpha 0.5 packs to 0x80804000.
  return b(a) << 24 | b(c.r * a) << 16 | b(c.g * a) << 8 | b(c.b * a);
}

Color UnpackPremultiplied(uint32_t p) {
  float a = ((p >> 24) & 0xff) / 255.0f;
  // Full transparency has lost its colour, and dividing by zero alpha must be avoided.
  if (a == 0) return Color::Clear();
  return {((p >> 16) & 0xff) / 255.0f / a, ((p >> 8) & 0xff) / 255.0f / a, (p & 0xff) / 255.0f / a, a};
}

std::shared_ptr<Texture> Texture::Solid(std::string name, int w, int h, Color c) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = w;
  t->height = h;
  t->pixels.assign(static_cast<size_t>(w) * h, PackPremultiplied(c));
  return t;
}

bool Texture::Ensure() {
  if (HasPixels()) return true;
  if (!source || width <= 0 || height <= 0) return false;
  const uint64_t kept = version;
  source(*this);
  version = kept;  // the same picture again, not a new one
  return HasPixels();
}

void Texture::Release() {
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  if (source) std::vector<uint32_t>().swap(pixels);
}

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr tex, float ppu, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->name = tex ? tex->name : "";
  s->rect = tex ? Rect{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)} : Rect{};
  // Moved last, because the name and size above are read from tex.
  s->texture = std::move(tex);
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  return s;
}

}  // namespace zen
