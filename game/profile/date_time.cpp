#include "game/profile/date_time.h"

#include <charconv>

namespace zen {

namespace {

constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kUtcBit - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

int64_t UnixMicrosFromTicks(int64_t ticks) { return (ticks - kUnixEpochTicks) / 10; }

int64_t OffsetTicksAtUtc(int64_t utcTicks, const Clock& clock) {
  return int64_t{clock.UtcOffsetSeconds(UnixMicrosFromTicks(utcTicks))} * kTicksPerSecond;
}

}  // namespace

DateTime DateTime::Now(const Clock& clock) {
  return {TicksFromUnixMicros(clock.LocalNowMicros()), DateTimeKind::Local};
}

DateTime DateTime::UtcNow(const Clock& clock) {
  return {TicksFromUnixMicros(clock.UtcNowMicros()), DateTimeKind::Utc};
}

int64_t LocalTicksToUtc(int64_t localTicks, const Clock& clock) {
  // The offset belongs to the UTC instant, which is what we are looking for:
  // guess with the offset at the local reading, then correct once. Near a
  // zone change this picks one of the two readings, as any wall clock must.
  int64_t guess = localTicks - OffsetTicksAtUtc(localTicks, clock);
  return localTicks - OffsetTicksAtUtc(guess, clock);
}

int64_t ToBinary(DateTime value, const Clock& clock) {
  switch (value.kind) {
    case DateTimeKind::Local: {
      int64_t utc = LocalTicksToUtc(value.ticks, clock);
      if (utc < 0) utc += kTicksCeiling;
      return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalBit);
    }
    case DateTimeKind::Utc:
      return static_cast<int64_t>(static_cast<uint64_t>(value.ticks) | kUtcBit);
    case DateTimeKind::Unmarked:
      break;
  }
  return value.ticks;
}

std::optional<DateTime> FromBinary(int64_t data, const Clock& clock) {
  uint64_t bits = static_cast<uint64_t>(data);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  DateTime out;
  if (bits & kLocalBit) {
    // UTC ticks below zero were wrapped into the top of the 62-bit range.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    out = {ticks + OffsetTicksAtUtc(ticks, clock), DateTimeKind::Local};
  } else {
    out = {ticks, (bits & kUtcBit) ? DateTimeKind::Utc : DateTimeKind::Unmarked};
  }
  if (out.ticks < 0 || out.ticks > kMaxDateTimeTicks) return std::nullopt;
  return out;
}

std::string EncodeDateTime(DateTime value, const Clock& clock) { return std::to_string(ToBinary(value, clock)); }

std::optional<DateTime> DecodeDateTime(std::string_view text, const Clock& clock) {
  int64_t data = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto r = std::from_chars(first, last, data);
  if (text.empty() || r.ec != std::errc() || r.ptr != last) return std::nullopt;
  return FromBinary(data, clock);
}

}  // namespace zen
