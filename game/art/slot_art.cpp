#include "game/art/slot_art.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "game/art/game_art.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"

namespace zen::art {

namespace {

constexpr float kPpu = 100;

AudioClipPtr Synth(std::string name, float seconds, const std::function<float(float)>& wave) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = 44100;
  clip->channels = 1;
  const size_t n = static_cast<size_t>(seconds * static_cast<float>(clip->sampleRate));
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i) {
    clip->samples[i] = std::clamp(wave(static_cast<float>(i) / static_cast<float>(clip->sampleRate)), -1.0f, 1.0f);
  }
  return clip;
}

float Sine(float hz, float t) { return std::sin(2 * kPi * hz * t); }

// A cheap repeatable noise in -1..1.
float Noise(float t) {
  const uint32_t k = static_cast<uint32_t>(t * 44100.0f) * 2654435761u;
  return static_cast<float>((k >> 8) & 0xffff) / 32767.5f - 1.0f;
}

Color PixelColor(uint32_t argb) { return UnpackPremultiplied(argb); }

}  // namespace

SpritePtr SlotSprite(std::string_view name, Vec2 worldSize, Vec2 pivot) {
  const std::string path = "art/slots/" + std::string(name);
  ResourceRegistry& registry = Resources::Registry();
  if (registry.Has(path)) {
    if (auto s = registry.Load<Sprite>(path)) return s;
  }
  struct StandIns {
    std::map<std::string, SpritePtr> tiles;
  };
  auto& tiles = Engine::Get().State<StandIns>().tiles;
  auto it = tiles.find(path);
  if (it != tiles.end() && it->second->WorldSize().x == worldSize.x) return it->second;
  Log::Error(Str("The picture \"", path, "\" is not loaded; a flat tile stands in."));
  const int w = std::max(1, static_cast<int>(std::lround(worldSize.x * kPpu)));
  const int h = std::max(1, static_cast<int>(std::lround(worldSize.y * kPpu)));
  auto tile = Sprite::FromTexture(Texture::Solid(path, w, h, Color::FromBytes(90, 60, 140)), kPpu, pivot);
  tile->name = path;
  tiles[path] = tile;
  return tile;
}

SpritePtr LitFrame(const SpritePtr& still) {
  if (!still || !still->texture) return still;
  // Keyed by the still picture while it lives and keeps its pixels.
  struct Made {
    std::weak_ptr<Sprite> still;
    uint64_t version = 0;
    SpritePtr lit;
  };
  struct LitFrames {
    std::map<const Sprite*, Made> made;
  };
  auto& made = Engine::Get().State<LitFrames>().made;
  if (auto it = made.find(still.get()); it != made.end()) {
    if (it->second.still.lock() == still && it->second.version == still->texture->version) return it->second.lit;
  }
  const Texture& src = *still->texture;
  auto tex = std::make_shared<Texture>();
  tex->name = src.name + "_lit";
  tex->width = src.width;
  tex->height = src.height;
  tex->pixels.resize(src.pixels.size());
  // The glow: the picture's alpha spread out by a few pixels, in warm gold,
  // under a brightened copy of the picture.
  const int radius = std::max(2, src.width / 40);
  std::vector<float> alpha(src.pixels.size());
  for (size_t i = 0; i < src.pixels.size(); ++i) alpha[i] = static_cast<float>(src.pixels[i] >> 24) / 255.0f;
  std::vector<float> spread(alpha.size(), 0.0f), tmp(alpha.size(), 0.0f);
  const int W = src.width, H = src.height;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      float m = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int xx = x + k;
        if (xx >= 0 && xx < W) m = std::max(m, alpha[y * W + xx]);
      }
      tmp[y * W + x] = m;
    }
  }
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      float m = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int yy = y + k;
        if (yy >= 0 && yy < H) m = std::max(m, tmp[yy * W + x]);
      }
      spread[y * W + x] = m;
    }
  }
  const Color glow = Color::FromBytes(255, 214, 90);
  for (size_t i = 0; i < src.pixels.size(); ++i) {
    Color c = PixelColor(src.pixels[i]);
    Color lit{std::min(1.0f, c.r * 1.25f + 0.08f), std::min(1.0f, c.g * 1.25f + 0.06f), std::min(1.0f, c.b * 1.15f), c.a};
    const float g = spread[i] * 0.85f;
    // Picture over glow.
    const float a = lit.a + g * (1 - lit.a);
    Color out{0, 0, 0, a};
    if (a > 0) {
      out.r = (lit.r * lit.a + glow.r * g * (1 - lit.a)) / a;
      out.g = (lit.g * lit.a + glow.g * g * (1 - lit.a)) / a;
      out.b = (lit.b * lit.a + glow.b * g * (1 - lit.a)) / a;
    }
    tex->pixels[i] = PackPremultiplied(out);
  }
  auto sprite = std::make_shared<Sprite>(*still);
  sprite->name = still->name + "_lit";
  sprite->texture = tex;
  // Frames of pictures that are gone go with them.
  std::erase_if(made, [](const auto& e) { return e.second.still.expired(); });
  made[still.get()] = Made{still, still->texture->version, sprite};
  return sprite;
}

AudioClipPtr SpinStartClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("SpinStart", 0.55f, [](float t) {
      const float f = 180 + 520 * t;
      const float env = std::min(1.0f, t * 30) * std::exp(-t * 3.5f);
      return 0.35f * env * (0.6f * Sine(f, t) + 0.3f * Sine(f * 2.01f, t)) + 0.08f * env * Noise(t);
    });
  });
}

AudioClipPtr BonusSymbolClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("BonusSymbol", 0.6f, [](float t) {
      const float a = std::exp(-t * 7) * Sine(1318.5f, t);
      const float b = t > 0.09f ? std::exp(-(t - 0.09f) * 6) * Sine(1975.5f, t) : 0.0f;
      return 0.32f * (a + b);
    });
  });
}

AudioClipPtr AnticipationClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("Anticipation", 1.5f, [](float t) {
      const float f = 600 + 500 * t;
      const float env = std::min(1.0f, t * 4) * std::exp(-std::max(0.0f, t - 1.1f) * 8);
      return 0.12f * env * (Sine(f, t) + Sine(f * 1.5f, t)) * (0.6f + 0.4f * Sine(12, t));
    });
  });
}

}  // namespace zen::art
