// The rules of the bonus features that are pure computation: the rotation
// of bonus games, the pick bonus's shuffle of its prizes and pay, and the
// free spins that scatter symbols win. Shared by the machine, the slot-math
// tool and the tests.
#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace zen::slots {

// The rotation of bonus games, by the stored position `bonusGame`.
enum class BonusGame : int { PickBonus = 1, Wheel = 2, Memory = 3, Dice = 4, HorseRace = 5 };
inline constexpr int kBonusGames = 5;

// The position after `bonusGame`: one on, from the last back to the first.
// A stored value outside 1..5 starts the rotation again at the pick bonus
// as soon as it has gone past 5; 0 gives the pick bonus at once.
inline int NextBonusGame(int bonusGame) {
  const int next = bonusGame + 1;
  return next > kBonusGames ? 1 : next;
}

// Shuffles in place so that no entry stays where it was: from the last index
// down to 1, swap with an index drawn below it. The result is one cycle
// through every position. `gen.Range(lo, hi)` excludes `hi`.
template <class T, class Gen>
void SingleCycleShuffle(std::span<T> values, Gen&& gen) {
  for (int n = static_cast<int>(values.size()) - 1; n >= 1; --n) {
    const int r = gen.Range(0, n);
    std::swap(values[n], values[r]);
  }
}

// The pick bonus pays the prizes of the chests opened, each its base prize
// times the bet per line.
inline float PickPrize(float basePrize, float betPerLine) { return basePrize * betPerLine; }

// Free spins for a number of scatter symbols: the entry with the largest
// count not above `scatters` (a table of count -> spins), or 0.
inline int FreeSpinsFor(int scatters, std::span<const std::pair<int, int>> table) {
  int best = -1, spins = 0;
  for (const auto& [count, award] : table) {
    if (count <= scatters && count > best) {
      best = count;
      spins = award;
    }
  }
  return spins;
}

// Scatter symbols on the nine visible positions (face index 3 x reel + row);
// a reel resting on a blank shows none.
inline int CountScatters(std::span<const int> face, std::span<const float> blankReel, int scatterID) {
  if (scatterID < 0) return 0;
  int n = 0;
  for (size_t i = 0; i < face.size(); ++i) {
    const size_t reel = i / 3;
    if (reel < blankReel.size() && blankReel[reel] != 0) continue;
    if (face[i] == scatterID) ++n;
  }
  return n;
}

}  // namespace zen::slots
