/*
 * Implements the generator's long jump and forwards the static Random calls to the one generator
 * the engine owns, so those calls share and advance a single state.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace zen {

void Rng::Jump() {
  static constexpr uint64_t kJump[] = {0x180ec6d33cfd0aba, 0xd5a61266f0c9392c, 0xa9582618e03fc9aa,
                                       0x39abdc4529b1661c};
  // XORs together the states met at the set bits of kJump. The sums stay in locals because s_ must
  // keep stepping through all 256 draws.
  uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  for (uint64_t j : kJump) {
    for (int b = 0; b < 64; ++b) {
      if (j & (1ull << b)) {
        s0 ^= s_[0];
        s1 ^= s_[1];
        s2 ^= s_[2];
        s3 ^= s_[3];
      }
      Next();
    }
  }
  s_[0] = s0;
  s_[1] = s1;
  s_[2] = s2;
  s_[3] = s3;
}

Rng& Random::Generator() { return Engine::Get().rng(); }
int Random::Range(int lo, int hi) { return Generator().Range(lo, hi); }
float Random::Range(float lo, float hi) { return Generator().Range(lo, hi); }
float Random::Value() { return Generator().Value(); }
void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

}  // namespace zen
