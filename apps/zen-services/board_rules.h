// The checks every request passes before it reaches the storage, and the
// token helpers. Pure functions, shared by the service and its tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zen::services {

inline constexpr size_t kMaxNameLength = 20;
inline constexpr int64_t kMaxScore = 2'000'000'000;
inline constexpr int64_t kMaxPageLimit = 100;
inline constexpr int64_t kDefaultPageLimit = 20;

// A name is 1 to 20 characters: letters, digits, space, '_', '-' and '.',
// neither starting nor ending with a space. Empty when fine, else why not.
std::string NameProblem(std::string_view name);
bool ValidScore(int64_t score);

// 32 random bytes as 64 hexadecimal digits.
std::string NewToken();
// SHA-256 of the text as 64 hexadecimal digits.
std::string Sha256Hex(std::string_view text);
// Compares in time that does not depend on where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

// A non-negative decimal number of at most 18 digits; empty otherwise.
std::optional<int64_t> ParseCount(std::string_view text);

}  // namespace zen::services
