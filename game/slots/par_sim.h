// Monte-Carlo runs of a slot machine, to confirm the exact figures and to
// stand in for them where spins are not independent.
//
// A run is cut into fixed-size blocks of spins; block b draws from its own
// generator seeded by (seed, b) and starts like a freshly loaded scene, so
// the totals depend on the seed and the spin count, never on the threads.
// Everything is summed in integers, so merging is exact in any order.
//
// Spins come from a SpinSource: the fast sampler below, the reel builder's
// own draw procedure, or anything else that can play a block of spins.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/slots/par_exact.h"

namespace zen::slots {

struct SimTally {
  uint64_t spins = 0;
  UInt128 sumPay = 0;      // coins
  UInt128 sumPay2 = 0;
  uint64_t hits = 0;       // some line paid
  uint64_t overStake = 0;  // paid more than the total bet
  uint64_t bonus = 0;      // three bonus symbols on a line in play
  uint64_t longSpin = 0;
  int64_t maxPay = 0;
  // Products of consecutive spins of a block, for sources whose spins share
  // a carried-over row.
  uint64_t lagPairs = 0;
  UInt128 lagPay = 0;
  uint64_t lagHits = 0;
  uint64_t lagBonus = 0;
  // Spins by the number of scatter symbols on the face, for sources that
  // see the face (the strips and the engine).
  std::array<uint64_t, 10> scatterSpins{};
  // Spins by win size (WinSizeClass of the pay per total bet).
  std::array<uint64_t, kWinSizes> winSizes{};

  void Merge(const SimTally& o);
  bool operator==(const SimTally&) const = default;
};

// Adds one spin at a time; for sources that are not built for speed.
class TallyWriter {
 public:
  TallyWriter(SimTally& tally, double stake) : tally_(tally), stake_(stake) {}
  // `scatters` is the count on the face, or -1 when the source cannot tell.
  void Add(int64_t pay, bool bonus, bool longSpin, int scatters = -1);

 private:
  SimTally& tally_;
  double stake_;
  bool first_ = true;
  int64_t prevPay_ = 0;
  bool prevHit_ = false, prevBonus_ = false;
};

class SpinSource {
 public:
  virtual ~SpinSource() = default;
  virtual std::string Name() const = 0;
  // Plays `count` spins from the generator of block `block`, starting as
  // after a scene load, and adds them to `tally`. Called from many threads.
  virtual void PlayBlock(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const = 0;
  // The most threads the source can use at once; 0 for any number.
  virtual int MaxThreads() const { return 0; }
  // Consecutive spins share symbols (a row carried over).
  virtual bool Dependent() const { return false; }
  // The source counts scatter symbols (free spins can be checked).
  virtual bool CountsScatters() const { return false; }
};

inline constexpr uint64_t kSimBlockSpins = 1u << 16;
uint64_t BlockSeed(uint64_t seed, uint64_t block);

struct SimRun {
  SimTally tally;
  double seconds = 0;
  int threads = 1;
  uint64_t seed = 0;
  std::string source;
  bool dependent = false;
  bool scatters = false;
};

SimRun Simulate(const SpinSource& source, uint64_t spins, int threads, uint64_t seed);

struct Interval {
  double value = 0, low = 0, high = 0;
  bool Contains(double x) const { return x >= low && x <= high; }
};

struct SimFigures {
  uint64_t spins = 0;
  double stake = 0;
  Interval rtp;           // 95 % intervals
  Interval hitFrequency;
  Interval bonusProbability;
  double overStake = 0;
  double longSpinProbability = 0;
  double stdDev = 0;      // of one spin, in total bets
  double volatilityIndex = 0;
  double spinsToPin = 0;  // from the long-run variance when spins are dependent
  int64_t maxWin = 0;
  double spinsPerSecond = 0;
  // With a source that counts scatters: spins that win free spins, and the
  // chance of each award of the machine's table.
  bool scatters = false;
  Interval freeSpinProbability;
  std::vector<double> awardProbability;
  std::array<double, kWinSizes> winSizes{};
};

SimFigures Summarise(const SimRun& run, const PlayCase& c, const std::vector<std::pair<int, int>>& freeSpins = {});

// The fast sampler: each reel's (top, middle, bottom) classes drawn at once
// from an alias table over 512 buckets, the line pays looked up by packed
// class triples. The bucket weights are the exact reel-state chances rounded
// to multiples of 2^-41. With strips shorter than six, reel 0's carried row
// is followed from spin to spin.
class FastSpinSource : public SpinSource {
 public:
  FastSpinSource(const MachineModel& m, const PlayCase& c);
  std::string Name() const override { return "fast"; }
  void PlayBlock(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const override;
  bool Dependent() const override { return dependent_; }

  // Largest difference between a sampled and an exact reel-state chance.
  double MaxStateError() const { return maxStateError_; }
  // The line return (per total bet) that the sampler's own rounded chances give.
  double SamplerRtp() const { return samplerRtp_; }

  static constexpr int kStates = kRowClasses * kRowClasses * kRowClasses;
  static constexpr int kBuckets = 512;

 private:
  struct Bucket {
    uint32_t threshold;   // below it the bucket's own state, else its alias
    uint16_t state, alias;
  };
  void PlayIndependent(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const;
  void PlayCarried(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const;

  int lines_ = 0;
  int stride_ = 0;
  uint64_t stake_ = 0;
  bool dependent_ = false;
  std::array<Bucket, kBuckets> alias_{};
  std::vector<uint16_t> key_;          // [reel][state][line]: class x 7^(2 - reel)
  std::array<uint64_t, kStates> packed_{};  // pay << 16 | long-spin lines << 8 | bonus lines
  // Reel 0 row by row, for carried-over rows.
  std::array<Bucket, 8> classAlias_{};
  uint32_t blankCount_ = 0;
  double maxStateError_ = 0;
  double samplerRtp_ = 0;
};

// The reel builder's own procedure: whole strips drawn symbol by symbol with
// the rejection step, the previous face carried to the bottom, the face read
// off the top and every line evaluated by the pay rules. Slow; a cross-check.
class StripSpinSource : public SpinSource {
 public:
  StripSpinSource(const MachineModel& m, const PlayCase& c);
  std::string Name() const override { return "strips"; }
  void PlayBlock(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const override;
  bool Dependent() const override { return !ExactModelApplies(model_); }
  bool CountsScatters() const override { return true; }

 private:
  MachineModel model_;
  PlayCase case_;
};

}  // namespace zen::slots
