// Random numbers. `Rng` is a small, fast generator (xoshiro256**, seeded
// through SplitMix64) that tools may own; `Random` draws from the one
// engine-wide generator, seeded with --seed or from the operating system.
//
// Ranges: an integer range includes its lower and excludes its upper bound; a
// float range and Value() include both ends.
#pragma once

#include <cstdint>

namespace zen {

__extension__ typedef unsigned __int128 UInt128;

class Rng {
 public:
  using result_type = uint64_t;
  explicit Rng(uint64_t seed = 0x5eed) { Seed(seed); }

  void Seed(uint64_t seed) {
    for (auto& s : s_) {
      seed += 0x9e3779b97f4a7c15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      s = z ^ (z >> 31);
    }
  }

  uint64_t Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  uint64_t operator()() { return Next(); }
  static constexpr uint64_t min() { return 0; }
  static constexpr uint64_t max() { return ~0ull; }

  // Advances the state by 2^128 draws: gives non-overlapping streams.
  void Jump();

  // Uniform in [lo, hi). hi <= lo gives lo.
  int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(Below(span)));
  }
  // Uniform in [lo, hi], both ends reachable.
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  // Uniform in [0, 1], both ends reachable (24-bit resolution).
  float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777215.0f); }

  // Uniform integer in [0, n), unbiased (Lemire's method).
  uint64_t Below(uint64_t n) {
    UInt128 m = static_cast<UInt128>(Next()) * n;
    uint64_t l = static_cast<uint64_t>(m);
    if (l < n) {
      uint64_t t = (0 - n) % n;
      while (l < t) {
        m = static_cast<UInt128>(Next()) * n;
        l = static_cast<uint64_t>(m);
      }
    }
    return static_cast<uint64_t>(m >> 64);
  }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t s_[4];
};

class Random {
 public:
  static int Range(int lo, int hi);
  static float Range(float lo, float hi);
  static float Value();
  static void InitState(uint64_t seed);
  static Rng& Generator();
};

}  // namespace zen
