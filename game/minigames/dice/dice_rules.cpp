/*
 * Turns dice text into a count and a type, matches an up direction to a die's face, shapes a throw
 * and works out what a roll pays. The functions share no state, so each result rests on the
 * arguments alone. ReadFace takes its face table as a callback, and the zero vector that both
 * tables return past their last side is what ends its walk.
 */
#include "game/minigames/dice/dice_rules.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace zen::dice {

std::optional<DiceText> ParseDiceText(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t first = s.find('d');
  if (first == std::string::npos) return std::nullopt;
  if (first == 0) return DiceText{1, s};
  // The count: digits only, so "-1d6", " 2d6" and "2.5d6" are refused
  // rather than read as something else.
  const std::string_view count(s.data(), first);
  int n = 0;
  // from_chars takes a minus sign, so "-1" parses in full and is refused by the range check; a
  // space or a point fails here or leaves a tail before `end`.
  auto [end, err] = std::from_chars(count.data(), count.data() + count.size(), n);
  if (err != std::errc() || end != count.data() + count.size()) return std::nullopt;
  if (n < 1 || n > kMaxDicePerRoll) return std::nullopt;
  // The type stops at a second "d", so "2d6d8" gives two dice of type "d6".
  const size_t second = s.find('d', first + 1);
  std::string type = "d" + s.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  return DiceText{n, std::move(type)};
}

Vec3 D6HitVector(int side) {
  switch (side) {
    case 1: return {0, 0, 1};
    case 2: return {0, -1, 0};
    case 3: return {-1, 0, 0};
    case 4: return {1, 0, 0};
    case 5: return {0, 1, 0};
    case 6: return {0, 0, -1};
    default: return {};
  }
}

Vec3 D10HitVector(int side) {
  // The components are rounded, so the vectors are only roughly unit length and a reading needs a
  // margin. Opposite faces are 1 and 8, 2 and 7, 3 and 6, 4 and 5, 9 and 10.
  static constexpr std::array<Vec3, 10> kSides = {{{0.4f, -0.7f, 0.7f},
                                                   {0.4f, 0.7f, -0.7f},
                                                   {-0.7f, 0.2f, 0.7f},
                                                   {0, -0.7f, -0.7f},
                                                   {0, 0.7f, 0.7f},
                                                   {0.7f, -0.2f, -0.7f},
                                                   {-0.4f, -0.7f, 0.7f},
                                                   {-0.4f, 0.7f, -0.7f},
                                                   {0.7f, 0.2f, 0.7f},
                                                   {-0.7f, -0.2f, -0.7f}}};
  if (side < 1 || side > 10) return {};
  return kSides[static_cast<size_t>(side - 1)];
}

int ReadFace(Vec3 up, const HitVectorFn& hitVector, float margin) {
  auto within = [margin](float t, float v) { return t > v - margin && t < v + margin; };
  int value = 0;
  // A match must also differ by less than 1 in total. For a d6, up (0.2, 0.1, 0.97) differs from
  // side 1 by 0.33, while side 4 is already out on x.
  float best = 1.0f;
  for (int side = 1;; ++side) {
    const Vec3 h = hitVector(side);
    // The callback must return zero for some side, or the loop has no end.
    if (h == Vec3{}) break;
    if (!within(up.x, h.x) || !within(up.y, h.y) || !within(up.z, h.z)) continue;
    const float d = std::fabs(h.x - up.x) + std::fabs(h.y - up.y) + std::fabs(h.z - up.z);
    if (d < best) {
      value = side;
      best = d;
    }
  }
  return value;
}

Vec3 ThrowForce(Vec3 spawn, float a, float b, float c) {
  // The vector points away from the origin and the negative factor turns it round. From (0, 9,
  // -13) with all draws 0 it is (0, 9.75, -19), giving a force of about (0, -41, 80).
  const Vec3 t = spawn + Vec3{0, 0.75f + 48 * a, -6 - 8 * b};
  return t.Normalized() * (-90 - 70 * c);
}

int DiceTotal(const std::vector<int>& values, int multiplier) {
  int sum = 0;
  for (int v : values) sum += v;
  return multiplier * sum;
}

VisitPay DiceVisitPay(int count, int sides, int multiplier) {
  VisitPay out;
  // Returning early also keeps front() and back() below off an empty list.
  if (count < 1 || sides < 1) return out;
  // The distribution of the sum, one die at a time.
  std::map<int, double> sums{{0, 1.0}};
  for (int d = 0; d < count; ++d) {
    // A fresh map per die keeps one die from being added twice. With two d6, the sum 7 gathers six
    // shares of 1/36.
    std::map<int, double> next;
    for (auto [s, p] : sums)
      for (int f = 1; f <= sides; ++f) next[s + f] += p / sides;
    sums = std::move(next);
  }
  double mean = 0, square = 0;
  for (auto [s, p] : sums) {
    const double coins = static_cast<double>(s) * multiplier;
    out.totals.push_back({s * multiplier, p});
    mean += p * coins;
    square += p * coins * coins;
  }
  out.mean = mean;
  // Rounding can bring the difference just under zero, as with one-sided dice, and sqrt would then
  // give NaN.
  out.stdDev = std::sqrt(std::max(0.0, square - mean * mean));
  // The map is ordered by sum, so with a positive multiplier the first total is the lowest: 2000
  // and 12000 for two d6 at 1000.
  out.low = out.totals.front().first;
  out.high = out.totals.back().first;
  return out;
}

}  // namespace zen::dice
