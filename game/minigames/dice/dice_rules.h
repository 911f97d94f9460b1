// The dice game's pure rules, shared by the behaviours, zen-par and the
// tests: the dice text ("2d6"), the face tables of the six- and ten-sided
// dice, reading the face that points up, the throw force and the totals.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace zen::dice {

// More dice than this in one text is refused: a roll makes a rigid body per
// die, so a typo like "2000d6" must not fill the table with thousands.
inline constexpr int kMaxDicePerRoll = 24;
// Each component of the up direction must lie strictly within this of a
// face's vector for the face to count.
inline constexpr float kValidMargin = 0.45f;
inline constexpr int kValueMultiplier = 1000;

struct DiceText {
  int count = 0;
  std::string dieType;  // "d6"
};

// "2d6" -> 2 x "d6"; "d6" -> 1 x "d6"; upper case is folded. Text without a
// "d", a count below 1 or above kMaxDicePerRoll, or a count that is not a
// plain decimal number gives nothing.
std::optional<DiceText> ParseDiceText(std::string_view text);

// A face's direction in the die's own frame, or zero when there is no such
// side (side 0, or past the last).
Vec3 D6HitVector(int side);
Vec3 D10HitVector(int side);

// The side whose vector matches `up` (the die-frame direction from the
// centre to the top of the die) within `margin` on every component, the
// closest by summed differences; 0 when none does (a die resting cocked).
using HitVectorFn = std::function<Vec3(int side)>;
int ReadFace(Vec3 up, const HitVectorFn& hitVector, float margin = kValidMargin);

// The throw of one roll from the spawn point: three uniform draws a, b, c.
// The force points from s + (0, 0.75 + 48a, -6 - 8b) towards the origin
// and has a length of 90 + 70c.
Vec3 ThrowForce(Vec3 spawn, float a, float b, float c);

// The win for these face values: multiplier x their sum.
int DiceTotal(const std::vector<int>& values, int multiplier = kValueMultiplier);

// What one visit pays with `count` fair dice of `sides` sides: every total
// with its chance, the mean and the standard deviation (coins).
struct VisitPay {
  std::vector<std::pair<int, double>> totals;  // coins, chance
  double mean = 0;
  double stdDev = 0;
  int low = 0, high = 0;
};
VisitPay DiceVisitPay(int count = 2, int sides = 6, int multiplier = kValueMultiplier);

}  // namespace zen::dice
