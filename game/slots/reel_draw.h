// The reel builder's random draws and strip arithmetic, free of scene
// objects so the reel builder, the slot math tool and the tests share them.
//
// Every draw is a template on the generator: anything with `Range(int, int)`
// (upper bound excluded), `Range(float, float)` and `Value()` (both ends
// included) works, so `zen::Rng` and the engine-wide `Random` both do.
#pragma once

#include <span>
#include <vector>

#include "game/slots/slot_enums.h"

namespace zen::slots {

// Value() must fall below this for a drawn symbol of the class to be kept:
// 1, 1/2, 1/3 and 1/4, which weighs the classes 12 : 6 : 4 : 3.
inline float AcceptThreshold(Frequency f) {
  return 1.0f / static_cast<float>(static_cast<int>(f) + 1);
}

// One strip position's symbol. The index is drawn uniformly from all but the
// table's last entry (the integer range excludes its upper bound, so the last
// entry never lands), then kept with its class chance or drawn again.
// `frequencyOf(g)` is read at every draw, so a boost that changes a weight
// takes effect at the next build. Returns -1 for an empty table.
template <class FrequencyOf, class Gen>
int DrawSymbol(int symbolCount, FrequencyOf&& frequencyOf, Gen&& gen) {
  if (symbolCount <= 0) return -1;
  for (;;) {
    const int g = gen.Range(0, symbolCount - 1);
    if (gen.Value() < AcceptThreshold(frequencyOf(g))) return g;
  }
}

template <class Gen>
int DrawSymbol(std::span<const Frequency> table, Gen&& gen) {
  return DrawSymbol(static_cast<int>(table.size()), [table](int g) { return table[g]; }, gen);
}

// The blank choice: a float drawn from [0, 9.99] above 5 makes the reel rest
// on a blank (offset 0.5), otherwise on its symbols (0).
inline constexpr float kBlankDrawHigh = 9.99f;
inline constexpr float kBlankDrawThreshold = 5.0f;
inline constexpr float kBlankReelOffset = 0.5f;

inline float BlankOffsetForDraw(float draw) { return draw > kBlankDrawThreshold ? kBlankReelOffset : 0.0f; }

template <class Gen>
float DrawBlankOffset(Gen&& gen) {
  return BlankOffsetForDraw(gen.Range(0.0f, kBlankDrawHigh));
}

// The face reads the top three positions of reel 0, and the win animation
// looks two below the bottom row: shorter strips do not work.
inline constexpr int kMinIconsPerReel = 5;
// From this length on, the three carried-over positions sit below the face,
// so every visible symbol is a fresh draw.
inline constexpr int kFreshFaceStripLength = 6;
inline constexpr int kReelCount = 3;
inline constexpr int kRowCount = 3;

// Reel j has j x iconsPerReelDifference + iconsPerReel positions.
inline int StripLength(int reel, int iconsPerReel, int iconsPerReelDifference) {
  return reel * iconsPerReelDifference + iconsPerReel;
}

// Face position of a reel's row (row 0 at the top).
inline int FaceIndex(int reel, int row) { return 3 * reel + row; }

// The strip position that comes to rest in a row: the topmost one in row 0.
inline int FaceStripPosition(int stripLength, int row) { return stripLength - 1 - row; }

// On rebuilds, strip position i < 3 copies this entry of the previous face:
// the old face upside down, so the reel starts from the picture on screen.
inline int CarriedFaceIndex(int reel, int position) { return 3 * reel + 2 - position; }

// World y a reel starts from: strip position 0 one symbol below the origin.
inline float StartPosition(float slotHeight) { return -slotHeight; }

// World y a reel rests at, lower by 2 x blank x blankOffset on a blank stop.
inline float RestPosition(int stripLength, float slotHeight, float reelOffsetY, float blankReel,
                          float blankOffset) {
  return static_cast<float>(2 - stripLength) * slotHeight + reelOffsetY - 2 * blankReel * blankOffset;
}

struct ReelStrip {
  float blank = 0;            // 0, or 0.5 for a blank stop
  std::vector<int> symbols;   // strip order, bottom (0) to top
};

// One reel's draws in the machine's order: the blank choice, then every
// position from the bottom up. With a previous face (every build after the
// first), positions 0..2 take it upside down; their draws still happen and
// are thrown away, so the generator advances exactly as in the machine.
template <class FrequencyOf, class Gen>
void DrawReelStrip(int reel, int stripLength, int symbolCount, FrequencyOf&& frequencyOf,
                   std::span<const int> previousFace, Gen&& gen, ReelStrip& out) {
  out.blank = DrawBlankOffset(gen);
  out.symbols.resize(static_cast<size_t>(stripLength));
  for (int i = 0; i < stripLength; ++i) {
    const int g = DrawSymbol(symbolCount, frequencyOf, gen);
    const bool carried = !previousFace.empty() && i < 3;
    out.symbols[i] = carried ? previousFace[CarriedFaceIndex(reel, i)] : g;
  }
}

// The face read off the strips: entry 3j + r is the symbol at position L - 1 - r.
inline void ReadFace(std::span<const ReelStrip> reels, std::vector<int>& face) {
  face.resize(3 * reels.size());
  for (size_t j = 0; j < reels.size(); ++j) {
    const int length = static_cast<int>(reels[j].symbols.size());
    for (int r = 0; r < kRowCount; ++r) {
      face[FaceIndex(static_cast<int>(j), r)] = reels[j].symbols[FaceStripPosition(length, r)];
    }
  }
}

}  // namespace zen::slots
