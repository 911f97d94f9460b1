/*
 * Hands out the slot machine's pictures and builds its sounds from arithmetic. A picture comes
 * from the resource registry, or a flat tile takes its place; a brightened copy with a glow can be
 * derived from a sprite's pixels. Tiles and lit copies are cached in the engine's state. Each
 * sound is a function of time in seconds, summed from small voices that stay silent until their
 * start, and sampled once into a mono clip that later calls share, held through PerEngine or in a
 * function static.
 */
#include "game/art/slot_art.h"

#include <algorithm>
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

// Calls `wave` once a sample, in order, with the time in seconds: 1.5 s makes 66150 calls. Sums of
// voices may pass full scale; the clamp then flattens the peaks, which is why the callers scale
// their mix down.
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

// The phase is hz * t, so a frequency that itself changes with t is heard sweeping faster than its
// formula reads: f = 180 + 520t sounds at 180 + 1040t.
float Sine(float hz, float t) { return std::sin(2 * kPi * hz * t); }

// A cheap repeatable noise in -1..1.
float Noise(float t) {
  // The sample index is hashed by a multiplication that wraps in 32 bits, and 16 middle bits
  // become the value. No state is kept, so equal times give equal noise. `t` must not be negative,
  // as the cast to unsigned would be undefined.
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
  // A kept tile of matching width is returned before the error line, so that request logs nothing.
  if (it != tiles.end() && it->second->WorldSize().x == worldSize.x) return it->second;
  Log::Error(Str("The picture \"", path, "\" is not loaded; a flat tile stands in."));
  // At least one pixel, so a zero or tiny size still gives a valid texture. A width of 1.44
  // becomes 144 pixels.
  const int w = std::max(1, static_cast<int>(std::lround(worldSize.x * kPpu)));
  const int h = std::max(1, static_cast<int>(std::lround(worldSize.y * kPpu)));
  auto tile = Sprite::FromTexture(Texture::Solid(path, w, h, Color::FromBytes(90, 60, 140)), kPpu, pivot);
  tile->name = path;
  tiles[path] = tile;
  return tile;
}

// Returns `still` itself when it is null, has no texture or its pixels cannot be had, so the
// caller may get back the very sprite it passed.
SpritePtr LitFrame(const SpritePtr& still) {
  if (!still || !still->texture) return still;
  // Keyed by the still picture while it lives and keeps its pixels.
  struct Made {
    // Weak, so the cache does not keep a picture alive. It also guards the raw pointer key: a new
    // sprite may get a dead one's address, and then the lock no longer equals it.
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
  Texture& src = *still->texture;
  // Must come before the size and pixels are read, since an earlier Release may have dropped them.
  if (!src.Ensure()) return still;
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
  // The spread is a maximum over a square, done as a row pass into `tmp` and a column pass over
  // `tmp`. With radius 3 that is 14 reads a pixel instead of 49.
  std::vector<float> spread(alpha.size(), 0.0f), tmp(alpha.size(), 0.0f);
  const int W = src.width, H = src.height;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      float m = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int xx = x + k;
        // Neighbours outside the picture are skipped. The texture does not grow, so a glow
        // reaching the border is cut there.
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
    // Red and green gain more than blue, which warms the picture: a mid grey of 0.5 becomes 0.705,
    // 0.685, 0.575. Alpha stays as it was.
    Color lit{std::min(1.0f, c.r * 1.25f + 0.08f), std::min(1.0f, c.g * 1.25f + 0.06f), std::min(1.0f, c.b * 1.15f), c.a};
    const float g = spread[i] * 0.85f;
    // Picture over glow.
    const float a = lit.a + g * (1 - lit.a);
    Color out{0, 0, 0, a};
    // The sums weight each colour by its alpha, and the division turns the result back into
    // straight colour for packing. A clear pixel beside an opaque one gets pure glow at alpha
    // 0.85; an opaque pixel gets none. Where both are clear, the test avoids dividing by zero.
    if (a > 0) {
      out.r = (lit.r * lit.a + glow.r * g * (1 - lit.a)) / a;
      out.g = (lit.g * lit.a + glow.g * g * (1 - lit.a)) / a;
      out.b = (lit.b * lit.a + glow.b * g * (1 - lit.a)) / a;
    }
    tex->pixels[i] = PackPremultiplied(out);
  }
  src.Release();  // made again if it is ever needed; the renderer has its copy
  // The copy keeps the still's other settings, which remain right because the new texture has the
  // same width and height.
  auto sprite = std::make_shared<Sprite>(*still);
  sprite->name = still->name + "_lit";
  sprite->texture = tex;
  // Frames of pictures that are gone go with them.
  std::erase_if(made, [](const auto& e) { return e.second.still.expired(); });
  // The version is read after Ensure and Release, so a change made by either would not mark the
  // new entry stale.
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
      // Rises over a quarter second, holds until 1.1 s, then falls to about 0.04 by the end of the
      // clip.
      const float env = std::min(1.0f, t * 4) * std::exp(-std::max(0.0f, t - 1.1f) * 8);
      return 0.12f * env * (Sine(f, t) + Sine(f * 1.5f, t)) * (0.6f + 0.4f * Sine(12, t));
    });
  });
}

namespace {

// Midi note to frequency.
float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A plucked, bell-like tone with a few partials, starting at `start`.
float Bell(float t, float start, float hz, float decay) {
  // Silence before `start` lets the callers add up bells freely. `decay` is the time in seconds to
  // fall to about 37 percent, after a 5 ms attack that avoids a click.
  if (t < start) return 0;
  const float u = t - start;
  const float env = std::min(1.0f, u * 200) * std::exp(-u / decay);
  return env * (0.6f * Sine(hz, u) + 0.25f * Sine(hz * 2.0f, u) + 0.12f * Sine(hz * 3.01f, u));
}

// A soft brass-like tone (odd partials, slow attack) held for `length`.
float Brass(float t, float start, float length, float hz) {
  // The extra 0.3 s leaves room for the release, which is down to about 0.03 when the tone is cut.
  // A clip needs start + length + 0.3 to fit inside it.
  if (t < start || t > start + length + 0.3f) return 0;
  const float u = t - start;
  const float env = std::min(1.0f, u * 18) * (u > length ? std::exp(-(u - length) * 12) : 1.0f);
  return env * (0.5f * Sine(hz, u) + 0.22f * Sine(hz * 3, u) + 0.1f * Sine(hz * 5, u) + 0.18f * Sine(hz * 2, u));
}

}  // namespace

AudioClipPtr FreeSpinsClip() {
  // Built on the first call and kept until the process ends, so this clip outlives any one engine.
  static AudioClipPtr clip = Synth("FreeSpins", 1.3f, [](float t) {
    const int notes[] = {72, 76, 79, 84, 88};
    float v = 0;
    for (int i = 0; i < 5; ++i) v += Bell(t, 0.09f * static_cast<float>(i), Note(notes[i]), 0.35f);
    return 0.22f * v;
  });
  return clip;
}

AudioClipPtr BonusIntroClip() {
  static AudioClipPtr clip = Synth("BonusIntro", 2.2f, [](float t) {
    float v = Brass(t, 0.0f, 0.16f, Note(67)) + Brass(t, 0.2f, 0.16f, Note(67)) + Brass(t, 0.4f, 0.9f, Note(72));
    v += 0.8f * Brass(t, 0.4f, 0.9f, Note(76)) + 0.7f * Brass(t, 0.4f, 0.9f, Note(79));
    v += 0.5f * Bell(t, 0.4f, Note(84), 0.6f) + 0.4f * Bell(t, 1.0f, Note(91), 0.5f);
    return 0.16f * v;
  });
  return clip;
}

AudioClipPtr BonusStartClip() {
  static AudioClipPtr clip = Synth("BonusStart", 1.4f, [](float t) {
    const float sweep = std::exp(-t * 4) * Noise(t) * std::min(1.0f, t * 8) * 0.35f;
    // The whirl's frequency stops climbing at half a second, at 750, while the chord has already
    // entered at 0.35 s.
    const float f = 300 + 900 * std::min(t, 0.5f);
    const float whirl = std::exp(-t * 5) * Sine(f, t) * 0.2f;
    const float chord = Bell(t, 0.35f, Note(72), 0.5f) + Bell(t, 0.35f, Note(76), 0.5f) + Bell(t, 0.35f, Note(79), 0.5f);
    return 0.5f * (sweep + whirl) + 0.16f * chord;
  });
  return clip;
}

AudioClipPtr BonusMusicClip() {
  // Four bars of a light tune over a walking bass at 120 beats a minute;
  // every note ends inside the loop, so it repeats without a click.
  static AudioClipPtr clip = Synth("BonusMusic", 8.0f, [](float t) {
    const float beat = 0.5f;
    const int melody[16] = {76, 79, 84, 79, 77, 81, 84, 81, 76, 79, 83, 79, 74, 77, 79, 83};
    const int bass[8] = {48, 55, 53, 57, 52, 55, 50, 55};
    // Sixteen beats of 0.5 s fill the 8 s exactly, so the clip length, `beat` and the table sizes
    // must change together. At t = 3.2 this picks melody note 6 and bass note 3; the minimum keeps
    // the index inside the table.
    const int i = std::min(15, static_cast<int>(t / beat));
    const int b = std::min(7, static_cast<int>(t / (2 * beat)));
    float v = 0.55f * Bell(t, static_cast<float>(i) * beat, Note(melody[i]), 0.22f);
    // The note before still has about a tenth of its level when the next begins. Letting it ring
    // one more beat avoids an audible cut.
    if (i > 0) v += 0.25f * Bell(t, static_cast<float>(i - 1) * beat, Note(melody[i - 1]), 0.22f);
    const float bu = t - static_cast<float>(b) * 2 * beat;
    v += 0.4f * std::min(1.0f, bu * 60) * std::exp(-bu * 2.5f) * (Sine(Note(bass[b]), bu) + 0.3f * Sine(Note(bass[b]) * 2, bu));
    // Fade the last few milliseconds into the loop point.
    const float tail = std::clamp((8.0f - t) * 40, 0.0f, 1.0f);
    return 0.2f * v * tail;
  });
  return clip;
}

AudioClipPtr ChestOpenClip() {
  static AudioClipPtr clip = Synth("ChestOpen", 1.1f, [](float t) {
    // The lid: a low, rough creak rising in pitch.
    const float creak = t < 0.25f ? std::sin(2 * kPi * (90 + 160 * t) * t) * (0.5f + 0.5f * Noise(t)) * (1 - t / 0.25f) : 0;
    // The coins start at uneven gaps, the first at 0.18 s, while the lid's creak is still fading
    // out towards 0.25 s.
    float coins = 0;
    const float starts[] = {0.18f, 0.24f, 0.31f, 0.37f, 0.46f};
    const int notes[] = {88, 91, 95, 93, 100};
    for (int k = 0; k < 5; ++k) coins += Bell(t, starts[k], Note(notes[k]), 0.12f);
    return 0.3f * creak + 0.2f * coins;
  });
  return clip;
}

AudioClipPtr BonusEndClip() {
  static AudioClipPtr clip = Synth("BonusEnd", 1.8f, [](float t) {
    float v = Brass(t, 0.0f, 0.18f, Note(79)) + Brass(t, 0.22f, 0.18f, Note(77)) + Brass(t, 0.44f, 0.18f, Note(74));
    // The closing chord's release ends at 0.66 + 0.8 + 0.3 = 1.76 s, just inside the 1.8 s clip.
    v += Brass(t, 0.66f, 0.8f, Note(72)) + 0.7f * Brass(t, 0.66f, 0.8f, Note(64)) + 0.6f * Brass(t, 0.66f, 0.8f, Note(67));
    v += 0.5f * Bell(t, 0.66f, Note(84), 0.5f);
    return 0.15f * v;
  });
  return clip;
}

// The comforts' sounds are quiet beside the machine's own: they accompany
// play and never announce a win that is not there.

AudioClipPtr LevelUpClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("LevelUp", 1.6f, [](float t) {
      const int run[] = {72, 76, 79, 84};
      float v = 0;
      // The four bells start 0.08 s apart, the last at 0.24 s, ahead of the brass chord at 0.34 s.
      for (int i = 0; i < 4; ++i) v += Bell(t, 0.08f * static_cast<float>(i), Note(run[i]), 0.3f);
      v += 0.9f * Brass(t, 0.34f, 0.75f, Note(72)) + 0.7f * Brass(t, 0.34f, 0.75f, Note(76)) +
           0.6f * Brass(t, 0.34f, 0.75f, Note(79));
      v += 0.5f * Bell(t, 0.4f, Note(91), 0.45f) + 0.35f * Bell(t, 0.55f, Note(96), 0.35f);
      return 0.14f * v;
    });
  });
}

namespace {
// A short sine blip with a quick attack, for the auto-spin sounds.
float Blip(float t, float start, float hz) {
  if (t < start) return 0;
  const float u = t - start;
  // Full level after 2.5 ms, then a fast fall: when a second blip enters 0.09 s later, the first
  // is down to about 0.14, so the two are heard apart.
  return std::min(1.0f, u * 400) * std::exp(-u * 22) * (Sine(hz, u) + 0.25f * Sine(2 * hz, u));
}
}  // namespace

AudioClipPtr AutoSpinStartClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("AutoSpinStart", 0.35f, [](float t) { return 0.22f * (Blip(t, 0, Note(79)) + Blip(t, 0.09f, Note(86))); });
  });
}

AudioClipPtr AutoSpinStopClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("AutoSpinStop", 0.35f, [](float t) { return 0.2f * (Blip(t, 0, Note(86)) + Blip(t, 0.09f, Note(79))); });
  });
}

AudioClipPtr WinLineClip() {
  // Pitched up a step for each further line by the player of it.
  return PerEngine<AudioClipPtr>([] {
    return Synth("WinLine", 0.5f, [](float t) { return 0.16f * Bell(t, 0, Note(84), 0.12f); });
  });
}

AudioClipPtr ReminderClip() {
  return PerEngine<AudioClipPtr>([] {
    return Synth("Reminder", 1.2f, [](float t) {
      return 0.2f * (Bell(t, 0, Note(76), 0.35f) + 0.8f * Bell(t, 0.22f, Note(72), 0.45f));
    });
  });
}

}  // namespace zen::art
