// Date-times as the profile stores them: ticks of 100 ns since midnight at
// the start of 1 January of year 1 (proleptic Gregorian), with a kind.
//
// Stored form: the decimal text of a signed 64-bit integer holding the ticks
// in its low 62 bits and the kind in its top two (00 unmarked, 01 UTC,
// 1x local). A local time is written as UTC ticks (wrapped into the 62 bits
// when negative) with the top bit set, so its text is negative; it reads back
// in the zone that is current when it is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace zen {

enum class DateTimeKind { Unmarked = 0, Utc = 1, Local = 2 };

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
// 1970-01-01 00:00 in ticks.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last representable instant.
inline constexpr int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;

struct DateTime {
  int64_t ticks = 0;  // in the reckoning of `kind`: local ticks for a local time
  DateTimeKind kind = DateTimeKind::Unmarked;

  bool operator==(const DateTime&) const = default;

  // The clock's current local time, and its current UTC time.
  static DateTime Now(const Clock& clock);
  static DateTime UtcNow(const Clock& clock);
  // Seconds from `earlier` to this, both read as they stand (same kind expected).
  double SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
  }
};

// Ticks of the instant `micros` (microseconds since 1970 UTC).
constexpr int64_t TicksFromUnixMicros(int64_t micros) { return kUnixEpochTicks + micros * 10; }

// Local ticks to UTC ticks with the zone's offset at that local time.
int64_t LocalTicksToUtc(int64_t localTicks, const Clock& clock);

// The signed 64-bit stored form, and back. FromBinary refuses values whose
// time falls outside year 1 to 9999.
int64_t ToBinary(DateTime value, const Clock& clock);
std::optional<DateTime> FromBinary(int64_t data, const Clock& clock);

// The decimal text of ToBinary, and back. DecodeDateTime refuses anything but
// a plain decimal 64-bit integer ("-" allowed, no spaces, no separators).
std::string EncodeDateTime(DateTime value, const Clock& clock);
std::optional<DateTime> DecodeDateTime(std::string_view text, const Clock& clock);

}  // namespace zen
