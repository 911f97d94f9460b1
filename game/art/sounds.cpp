#include "game/art/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zen {

namespace {

constexpr double kTau = 6.283185307179586;

// Noise of its own: sounds must not draw from the game's random generator,
// or start-up would change every seeded run.
struct Noise {
  uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

AudioClipPtr MakeClip(const std::string& name, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->sampleRate = kSoundRate;
  c->channels = 1;
  c->samples.assign(static_cast<size_t>(seconds * kSoundRate), 0.0f);
  return c;
}

// Attack-decay envelope: rises over `attack` seconds, then falls exponentially.
double Env(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

void Normalise(AudioClip& c, float peak) {
  float m = 0;
  for (float s : c.samples) m = std::max(m, std::fabs(s));
  if (m <= 0) return;
  for (float& s : c.samples) s *= peak / m;
}

// A bell-ish tone: a few inharmonic partials with their own decays. Each
// partial turns as a phasor and fades by a constant factor a sample (the
// same sine and exponential, without a library call per sample), and the
// bell stops where even its slowest partial has fallen below a millionth.
void AddBell(AudioClip& c, double start, double freq, double amp, double decay) {
  constexpr double kAttack = 0.002;
  constexpr int kPartials = 4;
  const double partials[kPartials][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.4, 0.25}, {8.93, 0.12}};
  const size_t from = static_cast<size_t>(start * kSoundRate);
  if (from >= c.samples.size()) return;
  const double heard = kAttack + decay * std::log(1e6);  // the fundamental fades slowest
  const size_t to = std::min(c.samples.size(), from + static_cast<size_t>(std::ceil(heard * kSoundRate)) + 1);
  double re[kPartials], im[kPartials], cr[kPartials], ci[kPartials], fade[kPartials], level[kPartials];
  for (int p = 0; p < kPartials; ++p) {
    const double w = kTau * freq * partials[p][0] / kSoundRate;
    re[p] = 1;  // cos and sin of the phase, starting at 0
    im[p] = 0;
    cr[p] = std::cos(w);
    ci[p] = std::sin(w);
    fade[p] = std::exp(-1.0 / (decay / partials[p][0] * kSoundRate));
    level[p] = 1;
  }
  const double attackEnd = kAttack * kSoundRate;
  for (size_t i = from; i < to; ++i) {
    const double n = static_cast<double>(i - from);
    double v = 0;
    for (int p = 0; p < kPartials; ++p) {
      // The attack rises in a straight line; the decay starts from its top.
      double env = 1;
      if (n < attackEnd) {
        env = n / attackEnd;
      } else {
        env = level[p];
        level[p] *= fade[p];
      }
      v += partials[p][1] * im[p] * env;
      const double r = re[p] * cr[p] - im[p] * ci[p];
      im[p] = re[p] * ci[p] + im[p] * cr[p];
      re[p] = r;
    }
    c.samples[i] += static_cast<float>(amp * v);
  }
}

// A brass-like note: stacked harmonics under a soft attack. The harmonics
// of one phase come from one sine and cosine by the angle-sum recurrence.
void AddBrass(AudioClip& c, double start, double dur, double freq, double amp) {
  size_t from = static_cast<size_t>(start * kSoundRate);
  size_t to = std::min(c.samples.size(), static_cast<size_t>((start + dur) * kSoundRate));
  for (size_t i = from; i < to; ++i) {
    double t = static_cast<double>(i - from) / kSoundRate;
    double env = std::min(1.0, t / 0.03) * std::min(1.0, (dur - t) / 0.08);
    double vib = 1 + 0.004 * std::sin(kTau * 5.5 * t);
    const double x = kTau * freq * vib * t;
    const double s1 = std::sin(x), twoCos = 2 * std::cos(x);
    double prev = 0, cur = s1, v = 0;  // sin((h-1)x), sin(hx)
    for (int h = 1; h <= 6; ++h) {
      v += cur / (h * 0.9);
      const double next = twoCos * cur - prev;
      prev = cur;
      cur = next;
    }
    c.samples[i] += static_cast<float>(amp * env * v);
  }
}

}  // namespace

AudioClipPtr SynthWave(const std::string& name, float seconds, const std::function<float(float)>& wave) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = kSoundRate;
  clip->channels = 1;
  const size_t n = static_cast<size_t>(seconds * static_cast<float>(clip->sampleRate));
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i)
    clip->samples[i] = std::clamp(wave(static_cast<float>(i) / static_cast<float>(clip->sampleRate)), -1.0f, 1.0f);
  return clip;
}

AudioClipPtr SynthClick() {
  auto c = MakeClip("click", 0.04);
  Noise n;
  for (size_t i = 0; i < c->samples.size(); ++i) {
    double t = static_cast<double>(i) / kSoundRate;
    c->samples[i] = static_cast<float>((0.6 * std::sin(kTau * 2200 * t) + 0.4 * n.Next()) * Env(t, 0.0005, 0.006));
  }
  Normalise(*c, 0.8f);
  return c;
}

AudioClipPtr SynthWhoosh() {
  auto c = MakeClip("whoosh", 0.45);
  Noise n;
  double low = 0, band = 0;
  for (size_t i = 0; i < c->samples.size(); ++i) {
    double t = static_cast<double>(i) / kSoundRate;
    double u = t / 0.45;
    // A state-variable filter whose centre rises and falls.
    double f = 2 * std::sin(kTau * (300 + 2500 * std::sin(u * 3.14159)) / (2 * kSoundRate));
    double in = n.Next();
    low += f * band;
    double high = in - low - 0.6 * band;
    band += f * high;
    c->samples[i] = static_cast<float>(band * std::sin(u * 3.14159));
  }
  Normalise(*c, 0.6f);
  return c;
}

AudioClipPtr SynthReelStop() {
  auto c = MakeClip("reel_stop", 0.25);
  Noise n;
  for (size_t i = 0; i < c->samples.size(); ++i) {
    double t = static_cast<double>(i) / kSoundRate;
    double thump = std::sin(kTau * (140 - 80 * t) * t) * Env(t, 0.002, 0.05);
    double clack = (0.5 * n.Next() + 0.5 * std::sin(kTau * 3100 * t)) * Env(t, 0.0005, 0.01);
    c->samples[i] = static_cast<float>(thump + 0.5 * clack);
  }
  Normalise(*c, 0.85f);
  return c;
}

AudioClipPtr SynthCoinLoop() {
  // Chinks at fixed places in one second, so the loop point is seamless
  // (every tail is cut before the end and nothing starts before 0).
  auto c = MakeClip("coin_loop", 1.0);
  const double at[] = {0.00, 0.11, 0.19, 0.32, 0.41, 0.55, 0.63, 0.74, 0.86};
  const double freq[] = {2637, 3136, 2794, 3520, 2960, 3322, 2637, 3951, 3136};
  for (int i = 0; i < 9; ++i) AddBell(*c, at[i], freq[i], 0.3, 0.05);
  // Fade the last few milliseconds into the loop start.
  for (size_t i = c->samples.size() - 200; i < c->samples.size(); ++i)
    c->samples[i] *= static_cast<float>(c->samples.size() - i) / 200.0f;
  Normalise(*c, 0.6f);
  return c;
}

AudioClipPtr SynthJingle() {
  auto c = MakeClip("jingle", 0.9);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) AddBell(*c, i * 0.09, notes[i], 0.35, 0.25);
  Normalise(*c, 0.7f);
  return c;
}

AudioClipPtr SynthWinFanfare() {
  auto c = MakeClip("win_fanfare", 1.6);
  AddBrass(*c, 0.00, 0.16, 392.0, 0.25);  // G4
  AddBrass(*c, 0.16, 0.16, 523.3, 0.25);  // C5
  AddBrass(*c, 0.32, 0.16, 659.3, 0.25);  // E5
  AddBrass(*c, 0.48, 1.05, 784.0, 0.3);   // G5, held
  AddBrass(*c, 0.48, 1.05, 523.3, 0.2);
  AddBrass(*c, 0.48, 1.05, 659.3, 0.2);
  for (int i = 0; i < 6; ++i) AddBell(*c, 0.5 + i * 0.12, 2093.0 * (1 + 0.06 * (i % 3)), 0.12, 0.15);
  Normalise(*c, 0.8f);
  return c;
}

std::vector<std::string> RegisterSounds(ResourceRegistry& r) {
  std::vector<std::pair<std::string, AudioClipPtr>> all = {
      {"Sounds/click", SynthClick()},         {"Sounds/whoosh", SynthWhoosh()},
      {"Sounds/reel_stop", SynthReelStop()},  {"Sounds/coin_loop", SynthCoinLoop()},
      {"Sounds/jingle", SynthJingle()},       {"Sounds/win_fanfare", SynthWinFanfare()},
  };
  std::vector<std::string> paths;
  for (auto& [path, clip] : all) {
    r.Register<AudioClip>(path, clip);
    paths.push_back(path);
  }
  return paths;
}

}  // namespace zen
