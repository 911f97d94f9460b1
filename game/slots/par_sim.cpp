/*
 * Plays a slot machine many times and turns the counts into estimates with error margins that can
 * be set against the exact figures. Simulate shares numbered blocks among threads, each block goes
 * through a source's PlayBlock into a SimTally, the tallies are merged, and Summarise derives
 * means, variances and 95 % intervals. One source precomputes alias tables and packed line pays in
 * its constructor, so that a spin is a few lookups. The other draws whole strips and runs the pay
 * rules on each face. Results repeat for a given seed because each block seeds its own generator,
 * so the order in which random numbers are consumed inside a block is part of the result.
 */
#include "game/slots/par_sim.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "game/slots/bonus_rules.h"
#include "game/slots/reel_draw.h"

namespace zen::slots {

// ---- tallies ----------------------------------------------------------------

void SimTally::Merge(const SimTally& o) {
  // Sums and a maximum give the same total in whatever order blocks arrive. The lag fields are
  // added as they stand, so no pair is formed between the last spin of one block and the first of
  // another.
  spins += o.spins;
  sumPay += o.sumPay;
  sumPay2 += o.sumPay2;
  hits += o.hits;
  overStake += o.overStake;
  bonus += o.bonus;
  longSpin += o.longSpin;
  maxPay = std::max(maxPay, o.maxPay);
  lagPairs += o.lagPairs;
  lagPay += o.lagPay;
  lagHits += o.lagHits;
  lagBonus += o.lagBonus;
  for (size_t n = 0; n < scatterSpins.size(); ++n) scatterSpins[n] += o.scatterSpins[n];
  for (size_t k = 0; k < winSizes.size(); ++k) winSizes[k] += o.winSizes[k];
}

// Relies on being called in playing order, because each spin is also multiplied with the one
// before it. A writer belongs to one block; a new one starts with no previous spin.
void TallyWriter::Add(int64_t pay, bool bonus, bool longSpin, int scatters) {
  const bool hit = pay > 0;
  SimTally& t = tally_;
  ++t.spins;
  // A count of -1, or one beyond the array, leaves scatterSpins alone, so the spin is still
  // tallied without claiming that it had zero scatters.
  if (scatters >= 0 && scatters < static_cast<int>(t.scatterSpins.size())) ++t.scatterSpins[scatters];
  ++t.winSizes[WinSizeClass(stake_ > 0 ? static_cast<double>(pay) / stake_ : 0.0)];
  t.sumPay += static_cast<UInt128>(pay);
  // The operands are widened before multiplying, so the square is formed in 128 bits and cannot
  // overflow the 64-bit pay.
  t.sumPay2 += static_cast<UInt128>(pay) * static_cast<UInt128>(pay);
  t.hits += hit;
  t.overStake += static_cast<double>(pay) > stake_;
  t.bonus += bonus;
  t.longSpin += longSpin;
  t.maxPay = std::max(t.maxPay, pay);
  // The first spin has no predecessor, so a block of 65536 spins yields 65535 pairs. That is why
  // lagPairs is counted apart from spins.
  if (!first_) {
    ++t.lagPairs;
    t.lagPay += static_cast<UInt128>(prevPay_) * static_cast<UInt128>(pay);
    t.lagHits += prevHit_ && hit;
    t.lagBonus += prevBonus_ && bonus;
  }
  first_ = false;
  prevPay_ = pay;
  prevHit_ = hit;
  prevBonus_ = bonus;
}

// ---- the run ----------------------------------------------------------------

namespace {

// The SplitMix64 mixing step. Adding a constant, xoring with a right shift and multiplying by an
// odd number can each be undone modulo 2^64, so different inputs give different outputs.
uint64_t Mix64(uint64_t z) {
  z += 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

// The block number is mixed before it meets the seed. With a plain seed ^ block, seed 1 block 0
// and seed 0 block 1 would share a generator. For one seed, different blocks get different
// results, since both steps are one-to-one.
uint64_t BlockSeed(uint64_t seed, uint64_t block) { return Mix64(seed ^ Mix64(block ^ 0x6a09e667f3bcc909ull)); }

SimRun Simulate(const SpinSource& source, uint64_t spins, int threads, uint64_t seed) {
  SimRun run;
  run.seed = seed;
  // The source's traits are copied into the run so that Summarise can choose its formulas without
  // the source at hand.
  run.source = source.Name();
  run.dependent = source.Dependent();
  run.scatters = source.CountsScatters();
  // Rounds up, so a partial block is still played: 100000 spins make 2 blocks, the second with
  // 34464 spins. Zero spins make no blocks and leave the tally empty.
  const uint64_t blocks = (spins + kSimBlockSpins - 1) / kSimBlockSpins;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (source.MaxThreads() > 0) threads = std::min(threads, source.MaxThreads());
  // Takes the smaller of blocks and threads but at least 1, so no thread starts without a block to
  // fetch. The clamp needs threads >= 1 here, which the two lines above ensure.
  threads = static_cast<int>(std::clamp<uint64_t>(blocks, 1, static_cast<uint64_t>(threads)));
  run.threads = threads;

  std::atomic<uint64_t> next{0};
  std::vector<SimTally> partial(static_cast<size_t>(threads));
  auto work = [&](int t) {
    // The atomic counter hands each block number to exactly one thread, and a faster thread simply
    // fetches more. A thread stops at its first number past the end.
    for (uint64_t b = next.fetch_add(1); b < blocks; b = next.fetch_add(1)) {
      const uint64_t count = std::min(kSimBlockSpins, spins - b * kSimBlockSpins);
      // Tally each block on this thread's stack: the per-thread totals sit
      // side by side, and writing them spin by spin would share cache lines.
      SimTally local;
      source.PlayBlock(seed, b, count, local);
      partial[t].Merge(local);
    }
  };
  const auto start = std::chrono::steady_clock::now();
  if (threads == 1) {
    work(0);
  } else {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work, t);
    // The joins must come before the partial tallies are read: they make each worker's writes
    // visible to this thread and keep next and partial alive while workers use them.
    for (std::thread& th : pool) th.join();
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const SimTally& p : partial) run.tally.Merge(p);
  return run;
}

namespace {

// A proportion's 95 % interval; `lagBoth` counts consecutive pairs where both
// spins had it (dependent sources).
Interval Proportion(uint64_t count, uint64_t n, bool dependent, uint64_t lagBoth, uint64_t pairs) {
  Interval i;
  // Without spins there is no proportion, so the interval stays at zero and the division by n is
  // avoided.
  if (n == 0) return i;
  const long double p = static_cast<long double>(count) / n;
  long double var = p * (1 - p);
  if (dependent && pairs > 0) {
    // Neighbouring spins that tend to agree make the mean less certain, so twice the lag-one
    // covariance joins the variance. With p = 0.1 and both spins hitting in 0.012 of pairs, cov is
    // 0.002 and the variance grows from 0.09 to about 0.094.
    const long double cov = static_cast<long double>(lagBoth) / pairs - p * p;
    var += 2 * cov * pairs / n;
  }
  // A negative covariance estimate can pull the sum below zero, so it is floored before the square
  // root.
  const long double half = kZ95 * std::sqrt(std::max<long double>(0, var) / n);
  i.value = static_cast<double>(p);
  i.low = static_cast<double>(p - half);
  i.high = static_cast<double>(p + half);
  return i;
}

}  // namespace

// The run does not record its stake, so `c` must be the case the source was built with; otherwise
// the returns are divided by the wrong bet. A run without spins gives back only the spin count and
// the stake.
SimFigures Summarise(const SimRun& run, const PlayCase& c, const std::vector<std::pair<int, int>>& freeSpins) {
  SimFigures f;
  const SimTally& t = run.tally;
  f.spins = t.spins;
  f.stake = c.Stake();
  if (t.spins == 0) return f;
  const long double n = static_cast<long double>(t.spins);
  const long double mean = static_cast<long double>(t.sumPay) / n;
  long double var = static_cast<long double>(t.sumPay2) / n - mean * mean;
  // Turns the mean square deviation into the unbiased sample variance. It needs at least two
  // spins, as n - 1 would be zero with one.
  if (t.spins > 1) var *= n / (n - 1);
  var = std::max<long double>(0, var);
  // Two variances are kept from here. `var` describes a single spin and feeds stdDev and the
  // volatility index; `longRun` adds the covariance of neighbours and feeds the return's interval
  // and spinsToPin.
  long double longRun = var;
  if (run.dependent && t.lagPairs > 0) {
    const long double cov = static_cast<long double>(t.lagPay) / t.lagPairs - mean * mean;
    longRun = std::max<long double>(0, var + 2 * cov * t.lagPairs / n);
  }
  const long double stake = f.stake;
  const long double half = kZ95 * std::sqrt(longRun / n);
  f.rtp.value = static_cast<double>(mean / stake);
  f.rtp.low = static_cast<double>((mean - half) / stake);
  f.rtp.high = static_cast<double>((mean + half) / stake);
  f.hitFrequency = Proportion(t.hits, t.spins, run.dependent, t.lagHits, t.lagPairs);
  f.bonusProbability = Proportion(t.bonus, t.spins, run.dependent, t.lagBonus, t.lagPairs);
  f.overStake = static_cast<double>(t.overStake / n);
  f.longSpinProbability = static_cast<double>(t.longSpin / n);
  f.stdDev = static_cast<double>(std::sqrt(var) / stake);
  f.volatilityIndex = kZ90 * f.stdDev;
  // Solves 1.96 x deviation / sqrt(spins) = 0.001 for the spins. A deviation of 5 total bets gives
  // (1.96 x 5 / 0.001)^2, about 96 million spins.
  f.spinsToPin = static_cast<double>(std::pow(kZ95 * std::sqrt(longRun) / stake / 0.001L, 2));
  f.maxWin = t.maxPay;
  f.spinsPerSecond = run.seconds > 0 ? static_cast<double>(n) / run.seconds : 0;
  for (int k = 0; k < kWinSizes; ++k) f.winSizes[k] = static_cast<double>(t.winSizes[k] / n);
  f.scatters = run.scatters;
  if (run.scatters) {
    // Scatters on one face are independent of the last face's (the rows
    // carried over sit below the face once strips are six long).
    uint64_t won = 0;
    std::vector<std::pair<int, int>> table = freeSpins;
    // The ranges below end where the next entry starts, so the table has to be in ascending order.
    // awardProbability follows this sorted order, not the caller's.
    std::sort(table.begin(), table.end());
    for (size_t i = 0; i < table.size(); ++i) {
      // An entry covers its own count up to just below the next one, and the last runs to 9.
      // Entries at 3 and 5 scatters sum the counts 3 to 4 and 5 to 9.
      const int upTo = i + 1 < table.size() ? table[i + 1].first : 10;
      uint64_t k = 0;
      for (int s = table[i].first; s < upTo && s < 10; ++s) k += t.scatterSpins[s];
      f.awardProbability.push_back(static_cast<double>(k / n));
      won += k;
    }
    f.freeSpinProbability = Proportion(won, t.spins, false, 0, 0);
  }
  return f;
}

// ---- the fast sampler -------------------------------------------------------

namespace {

// A state is top x 49 + middle x 7 + bottom, read here as base-7 digits. State 120 = 2 x 49 + 3 x
// 7 + 1 has classes 2, 3 and 1.
int StateRowClass(int state, int row) {
  switch (row) {
    case 0: return state / (kRowClasses * kRowClasses);
    case 1: return (state / kRowClasses) % kRowClasses;
    default: return state % kRowClasses;
  }
}

// Walker's alias method on integer weights that sum to buckets x 2^32, so
// the sampled chances are exactly weight / total.
template <size_t N>
void BuildAlias(std::vector<uint64_t> weight, std::array<uint16_t, N>& state, std::array<uint16_t, N>& alias,
                std::array<uint32_t, N>& threshold) {
  constexpr uint64_t kCap = 1ull << 32;
  // Unused buckets get weight 0 and are filled by the pairing below, which lets the bucket count
  // be a power of two: 343 states go into 512 buckets.
  weight.resize(N, 0);
  std::vector<uint16_t> small, large;
  for (size_t i = 0; i < N; ++i) (weight[i] < kCap ? small : large).push_back(static_cast<uint16_t>(i));
  while (!small.empty() && !large.empty()) {
    const uint16_t s = small.back();
    small.pop_back();
    const uint16_t g = large.back();
    large.pop_back();
    // A bucket without weight of its own (padding) always gives its alias.
    state[s] = weight[s] == 0 ? g : s;
    // The bucket keeps its own state for draws below its weight and gives the rest to g. A weight
    // of 2^30 keeps its state a quarter of the time.
    alias[s] = g;
    threshold[s] = static_cast<uint32_t>(weight[s]);
    // g pays for the room it filled in bucket s. Its weight is at least 2^32 at this point, so the
    // subtraction cannot wrap, and g is then sorted again by what remains.
    weight[g] -= kCap - weight[s];
    (weight[g] < kCap ? small : large).push_back(g);
  }
  // What is left is full (the weights add up exactly).
  for (uint16_t i : large) {
    // A full weight of 2^32 does not fit a 32-bit threshold, so state and alias are made equal and
    // the threshold no longer matters.
    state[i] = alias[i] = i;
    threshold[i] = 0;
  }
  for (uint16_t i : small) {
    state[i] = alias[i] = i;
    threshold[i] = 0;
  }
}

// Chances rounded to integer weights with exactly `total` in all.
std::vector<uint64_t> RoundWeights(const std::vector<double>& p, uint64_t total) {
  // Largest remainders: every weight is its exact share rounded down, and the
  // units left over go one each to the largest fractions, so no weight is
  // more than one unit from its share however many there are.
  std::vector<uint64_t> w(p.size());
  std::vector<std::pair<double, size_t>> fraction(p.size());
  uint64_t sum = 0;
  size_t largest = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    // With total 10 and chances 0.46, 0.33 and 0.21 the shares are 4.6, 3.3 and 2.1. They round
    // down to 4, 3 and 2, and the unit left goes to the largest fraction, giving 5, 3 and 2.
    const double exact = std::max(0.0, p[i]) * static_cast<double>(total);
    w[i] = static_cast<uint64_t>(std::floor(exact));
    fraction[i] = {exact - std::floor(exact), i};
    sum += w[i];
    if (w[i] > w[largest]) largest = i;
  }
  // Chances that add up to slightly more than 1 can overshoot the total. The excess comes off the
  // largest weight, where it changes the odds least in proportion.
  if (sum > total) {
    w[largest] -= sum - total;
    return w;
  }
  uint64_t left = total - sum;
  std::sort(fraction.begin(), fraction.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t k = 0; left > 0 && k < fraction.size(); ++k, --left) w[fraction[k].second] += 1;
  // Units still left after one for each weight go to the largest, because BuildAlias depends on
  // the exact total.
  w[largest] += left;
  return w;
}

}  // namespace

FastSpinSource::FastSpinSource(const MachineModel& model, const PlayCase& c) {
  const MachineModel m = c.moreBonus ? model.WithMoreBonus() : model;
  lines_ = std::clamp(c.lines, 1, static_cast<int>(m.lines.size()));
  // The fixed-count versions of PlayFast use their line count as the stride, so the key table must
  // be laid out with exactly lines_ entries per state.
  stride_ = lines_;
  stake_ = static_cast<uint64_t>(c.Stake());
  dependent_ = !ExactModelApplies(m);

  const double beta = BlankChance();
  blankCount_ = BlankGridCount();
  const std::array<double, kRowClasses> q = RowClassProbabilities(m);

  // Reel states (top, middle, bottom classes); a blank stop reads as Other x 3.
  std::vector<double> exact(kStates);
  for (int s = 0; s < kStates; ++s) {
    exact[s] = (1 - beta) * q[StateRowClass(s, 0)] * q[StateRowClass(s, 1)] * q[StateRowClass(s, 2)];
  }
  // State 0 is class Other on all three rows, so it takes the whole chance of a blank stop on top
  // of its own.
  exact[0] += beta;
  {
    std::array<uint16_t, kBuckets> st{}, al{};
    std::array<uint32_t, kBuckets> th{};
    // The total of 512 x 2^32 = 2^41 makes the average bucket exactly full, as BuildAlias
    // requires.
    BuildAlias(RoundWeights(exact, static_cast<uint64_t>(kBuckets) << 32), st, al, th);
    for (int b = 0; b < kBuckets; ++b) alias_[b] = {th[b], st[b], al[b]};
  }
  {
    std::vector<double> cls(q.begin(), q.end());
    std::array<uint16_t, 8> st{}, al{};
    std::array<uint32_t, 8> th{};
    // Seven classes and one padding bucket make 8, so three random bits choose a bucket.
    // PlayCarried uses this table for reel 0, whose rows it must know one at a time.
    BuildAlias(RoundWeights(cls, 8ull << 32), st, al, th);
    for (int b = 0; b < 8; ++b) classAlias_[b] = {th[b], st[b], al[b]};
  }

  // The sampler's own chances, to say how far they are from the exact ones.
  std::vector<double> sampled(kStates, 0.0);
  // Reads the chances back out of the finished table, so the rounding and the pairing are both
  // measured. Each bucket is worth 1/512, split between state and alias at threshold / 2^32.
  for (const Bucket& b : alias_) {
    const double own = static_cast<double>(b.threshold) / 4294967296.0;
    if (b.state == b.alias) {
      sampled[b.state] += 1.0 / kBuckets;
    } else {
      sampled[b.state] += own / kBuckets;
      sampled[b.alias] += (1 - own) / kBuckets;
    }
  }
  for (int s = 0; s < kStates; ++s) maxStateError_ = std::max(maxStateError_, std::abs(sampled[s] - exact[s]));

  // Line pays by packed class triple c0 x 49 + c1 x 7 + c2.
  for (int a = 0; a < kRowClasses; ++a) {
    for (int b = 0; b < kRowClasses; ++b) {
      for (int d = 0; d < kRowClasses; ++d) {
        LineInput in;
        in.values = {ClassValue(a, m.bonusIconID), ClassValue(b, m.bonusIconID), ClassValue(d, m.bonusIconID)};
        in.rows = {1, 1, 1};
        in.bonusIconID = m.bonusIconID;
        in.betAmount = c.Bet();
        in.doubleWinPayout = c.doublePayout;
        in.tripleWinPayout = c.triplePayout;
        const LineOutcome o = EvaluateLine(in);
        // The fields are spaced so that entries of several lines can simply be added: pays collect
        // above bit 16, and the flags count lines in a byte each. Lines paying 5 and 10 add up to
        // 15 << 16.
        packed_[(a * kRowClasses + b) * kRowClasses + d] = (static_cast<uint64_t>(o.winningValue) << 16) |
                                                            (static_cast<uint64_t>(o.longSpin) << 8) |
                                                            static_cast<uint64_t>(o.bonus);
      }
    }
  }
  const int place[3] = {kRowClasses * kRowClasses, kRowClasses, 1};
  // One key per reel, state and line. The three reels' keys for a line add up to its index in
  // packed_: class 4 on all reels gives 196 + 28 + 4 = 228. The highest index is 6 x 49 + 6 x 7 +
  // 6 = 342.
  key_.assign(static_cast<size_t>(3 * kStates * stride_), 0);
  for (int j = 0; j < 3; ++j) {
    for (int s = 0; s < kStates; ++s) {
      for (int l = 0; l < lines_; ++l) {
        key_[(static_cast<size_t>(j) * kStates + s) * stride_ + l] =
            static_cast<uint16_t>(StateRowClass(s, m.lines[l][j]) * place[j]);
      }
    }
  }

  // Line return of the sampled chances: reels are independent, so per line
  // it is a sum over the three rows' class marginals.
  std::array<std::array<double, kRowClasses>, 3> rowMarginal{};
  for (int s = 0; s < kStates; ++s) {
    for (int r = 0; r < 3; ++r) rowMarginal[r][StateRowClass(s, r)] += sampled[s];
  }
  double total = 0;
  for (int l = 0; l < lines_; ++l) {
    const LineRows& rows = m.lines[l];
    for (int a = 0; a < kRowClasses; ++a) {
      for (int b = 0; b < kRowClasses; ++b) {
        for (int d = 0; d < kRowClasses; ++d) {
          // The line's row on each reel selects the marginal, and multiplying the three gives the
          // chance of this class triple on that line.
          const double p = rowMarginal[rows[0]][a] * rowMarginal[rows[1]][b] * rowMarginal[rows[2]][d];
          total += p * static_cast<double>(packed_[(a * kRowClasses + b) * kRowClasses + d] >> 16);
        }
      }
    }
  }
  samplerRtp_ = total / c.Stake();
}

void FastSpinSource::PlayBlock(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const {
  if (dependent_) PlayCarried(seed, block, count, tally);
  else PlayIndependent(seed, block, count, tally);
}

namespace {

// Borrowed pointers into the source's tables, valid while the source lives. `alias` is untyped
// because Bucket is private to FastSpinSource; the member function that calls PlayFast passes the
// type as a template argument.
struct FastTables {
  const void* alias;
  const uint16_t* key0;
  const uint16_t* key1;
  const uint16_t* key2;
  const uint64_t* packed;
  size_t stride;
  int lines;
  uint64_t stake;
};

// The hot loop. `Lines` > 0 fixes the line count at compile time so the
// line sum unrolls; 0 reads it from the tables.
template <int Lines, class Bucket>
void PlayFast(const FastTables& t, Rng& rng, uint64_t count, SimTally& tally) {
  const Bucket* alias = static_cast<const Bucket*>(t.alias);
  const int lines = Lines > 0 ? Lines : t.lines;
  const size_t stride = Lines > 0 ? static_cast<size_t>(Lines) : t.stride;
  const uint64_t* packed = t.packed;
  // Plain 64-bit locals keep the loop away from the 128-bit tally. In a block of 2^16 spins
  // sumPay2 fits as long as each pay is below 2^24 coins.
  uint64_t sumPay = 0, sumPay2 = 0, hits = 0, over = 0, bonus = 0, longSpin = 0, maxPay = 0;
  std::array<uint64_t, kWinSizes> sizes{};
  const uint64_t stake = t.stake;
  auto pick = [alias](uint64_t bucket, uint32_t u) {
    const Bucket& b = alias[bucket];
    return u < b.threshold ? b.state : b.alias;
  };
  for (uint64_t i = 0; i < count; ++i) {
    // 128 random bits: three 9-bit buckets and three 32-bit thresholds.
    const uint64_t r1 = rng.Next();
    const uint64_t r2 = rng.Next();
    // Bits 55 to 63, 46 to 54 and 37 to 45 of r1 choose the buckets, and its low 32 bits are reel
    // 0's threshold draw. No bit is used twice, which keeps the reels independent.
    const size_t s0 = pick(r1 >> 55, static_cast<uint32_t>(r1));
    const size_t s1 = pick((r1 >> 46) & 511, static_cast<uint32_t>(r2));
    const size_t s2 = pick((r1 >> 37) & 511, static_cast<uint32_t>(r2 >> 32));
    const uint16_t* k0 = t.key0 + s0 * stride;
    const uint16_t* k1 = t.key1 + s1 * stride;
    const uint16_t* k2 = t.key2 + s2 * stride;
    uint64_t acc = 0;
    // Adds pays and flags of all lines in one go. After the sum, a nonzero low byte means some
    // line showed the bonus, and a nonzero second byte means some line asked for the long spin.
    for (int l = 0; l < lines; ++l) acc += packed[size_t{k0[l]} + k1[l] + k2[l]];
    const uint64_t pay = acc >> 16;
    sumPay += pay;
    sumPay2 += pay * pay;
    hits += pay != 0;
    over += pay > t.stake;
    bonus += (acc & 0xff) != 0;
    longSpin += (acc & 0xff00) != 0;
    maxPay = std::max(maxPay, pay);
    // Does WinSizeClass's job in integers, and has to use the same brackets since TallyWriter
    // fills the same array through that function. At a stake of 9, a pay of 9 lands in class 2, 45
    // in class 3, 900 in class 4 and 901 in class 5.
    ++sizes[pay == 0                ? 0
            : pay < stake           ? 1
            : pay < 5 * stake       ? 2
            : pay < 20 * stake      ? 3
            : pay <= 100 * stake    ? 4
                                    : 5];
  }
  for (int k = 0; k < kWinSizes; ++k) tally.winSizes[k] += sizes[k];
  // The lag and scatter fields stay untouched: spins here are independent, and a class does not
  // tell whether a symbol is the scatter.
  tally.spins += count;
  tally.sumPay += sumPay;
  tally.sumPay2 += sumPay2;
  tally.hits += hits;
  tally.overStake += over;
  tally.bonus += bonus;
  tally.longSpin += longSpin;
  tally.maxPay = std::max<int64_t>(tally.maxPay, static_cast<int64_t>(maxPay));
}

}  // namespace

void FastSpinSource::PlayIndependent(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const {
  Rng rng(BlockSeed(seed, block));
  FastTables t;
  t.alias = alias_.data();
  t.key0 = key_.data();
  // key_ holds the reels one after another, each kStates x stride_ entries long.
  t.key1 = t.key0 + static_cast<size_t>(kStates) * stride_;
  t.key2 = t.key1 + static_cast<size_t>(kStates) * stride_;
  t.packed = packed_.data();
  t.stride = static_cast<size_t>(stride_);
  t.lines = lines_;
  t.stake = stake_;
  // Turns the run-time line count into a template argument once per block, so the choice costs
  // nothing per spin. Counts above 9 use the general loop.
  switch (lines_) {
    case 1: PlayFast<1, Bucket>(t, rng, count, tally); break;
    case 2: PlayFast<2, Bucket>(t, rng, count, tally); break;
    case 3: PlayFast<3, Bucket>(t, rng, count, tally); break;
    case 4: PlayFast<4, Bucket>(t, rng, count, tally); break;
    case 5: PlayFast<5, Bucket>(t, rng, count, tally); break;
    case 6: PlayFast<6, Bucket>(t, rng, count, tally); break;
    case 7: PlayFast<7, Bucket>(t, rng, count, tally); break;
    case 8: PlayFast<8, Bucket>(t, rng, count, tally); break;
    case 9: PlayFast<9, Bucket>(t, rng, count, tally); break;
    default: PlayFast<0, Bucket>(t, rng, count, tally); break;
  }
}

// Reel 0 is assembled from its rows because its bottom one is already decided by the last spin,
// while reels 1 and 2 are still drawn as whole states from alias_.
void FastSpinSource::PlayCarried(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const {
  // Reel 0 is five long: its bottom row is the previous spin's top symbol.
  Rng rng(BlockSeed(seed, block));
  auto pick = [](const Bucket* table, uint64_t bucket, uint32_t u) {
    const Bucket& b = table[bucket];
    return u < b.threshold ? b.state : b.alias;
  };
  const uint16_t* key0 = key_.data();
  const uint16_t* key1 = key0 + static_cast<size_t>(kStates) * stride_;
  const uint16_t* key2 = key1 + static_cast<size_t>(kStates) * stride_;
  const size_t stride = static_cast<size_t>(stride_);
  TallyWriter writer(tally, static_cast<double>(stake_));
  // The scene's first build: every position fresh.
  const uint64_t r0 = rng.Next();
  int prevTop = pick(classAlias_.data(), (r0 >> 32) & 7, static_cast<uint32_t>(r0));
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t a = rng.Next();
    const uint64_t b = rng.Next();
    const uint64_t c = rng.Next();
    // The top 24 bits of `a` are one draw on the generator's grid, so comparing them with
    // blankCount_ gives the blank chance exactly. The class buckets and thresholds below use other
    // bits.
    const bool blank = (a >> 40) < blankCount_;
    const int top = pick(classAlias_.data(), (a >> 37) & 7, static_cast<uint32_t>(a));
    const int middle = pick(classAlias_.data(), (a >> 34) & 7, static_cast<uint32_t>(b));
    const size_t s0 = blank ? 0 : static_cast<size_t>((top * kRowClasses + middle) * kRowClasses + prevTop);
    // Updated after s0 has used the old value. The drawn class is kept even on a blank stop, so
    // the next spin carries that symbol and not Other.
    prevTop = top;
    const size_t s1 = pick(alias_.data(), c >> 55, static_cast<uint32_t>(b >> 32));
    const size_t s2 = pick(alias_.data(), (c >> 46) & 511, static_cast<uint32_t>(c));
    uint64_t acc = 0;
    for (int l = 0; l < lines_; ++l) {
      acc += packed_[key0[s0 * stride + l] + key1[s1 * stride + l] + key2[s2 * stride + l]];
    }
    writer.Add(static_cast<int64_t>(acc >> 16), (acc & 0xff) != 0, (acc & 0xff00) != 0);
  }
}

// ---- the reel builder's procedure -------------------------------------------

StripSpinSource::StripSpinSource(const MachineModel& m, const PlayCase& c)
    : model_(c.moreBonus ? m.WithMoreBonus() : m), case_(c) {}

// The slow path: each spin builds three strips, reads the face and evaluates the lines. The reels
// share one generator, so drawing them in another order would change the results for a seed.
void StripSpinSource::PlayBlock(uint64_t seed, uint64_t block, uint64_t count, SimTally& tally) const {
  Rng rng(BlockSeed(seed, block));
  const int symbols = static_cast<int>(model_.frequencies.size());
  auto frequencyOf = [this](int g) { return model_.frequencies[g]; };
  std::array<ReelStrip, kReelCount> reels;
  std::vector<int> face, previous;
  auto build = [&](bool first) {
    // The old face is copied first because ReadFace overwrites `face`, and the strips need the
    // last spin's symbols while they are drawn.
    previous = face;
    for (int j = 0; j < kReelCount; ++j) {
      DrawReelStrip(j, StripLength(j, model_.iconsPerReel, model_.iconsPerReelDifference), symbols, frequencyOf,
                    first ? std::span<const int>() : std::span<const int>(previous), rng, reels[j]);
    }
    ReadFace(reels, face);
  };
  // This build is not tallied; it gives the first counted spin a face to carry over from.
  build(true);
  TallyWriter writer(tally, case_.Stake());
  PaylinesInput in;
  in.lines = model_.lines;
  in.lineCount = case_.lines;
  in.bonusIconID = model_.bonusIconID;
  in.betAmount = case_.Bet();
  in.doubleWinPayout = case_.doublePayout;
  in.tripleWinPayout = case_.triplePayout;
  std::array<float, kReelCount> blank{};
  for (uint64_t i = 0; i < count; ++i) {
    build(false);
    for (int j = 0; j < kReelCount; ++j) blank[j] = reels[j].blank;
    in.faceIcons = face;
    in.blankReel = blank;
    const PaylinesOutcome o = EvaluatePaylines(in);
    // The tally holds whole coins, so the floating-point total is rounded to the nearest one
    // instead of being cut off.
    writer.Add(std::llround(o.totalWin), o.tempBonusState == 3, o.longSpin,
               CountScatters(face, blank, model_.scatterIconID));
  }
}

}  // namespace zen::slots
