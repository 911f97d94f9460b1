// Wall-clock time, injectable so that tests can jump hours or change zones.
// Instants are microseconds since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace zen {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t UtcNowMicros() const = 0;
  // Offset of local time from UTC, in seconds, at the given instant.
  virtual int32_t UtcOffsetSeconds(int64_t utcMicros) const = 0;
  int64_t LocalNowMicros() const {
    int64_t now = UtcNowMicros();
    return now + int64_t{UtcOffsetSeconds(now)} * 1'000'000;
  }
};

// The machine's clock and time zone (TZ is honoured).
class SystemClock final : public Clock {
 public:
  int64_t UtcNowMicros() const override;
  int32_t UtcOffsetSeconds(int64_t utcMicros) const override;
};

// A clock for tests: time stands still until moved; the zone is a fixed
// offset or a rule.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t utcMicros = 0, int32_t offsetSeconds = 0) : now_(utcMicros), offset_(offsetSeconds) {}
  int64_t UtcNowMicros() const override { return now_; }
  int32_t UtcOffsetSeconds(int64_t utcMicros) const override { return rule_ ? rule_(utcMicros) : offset_; }
  void Set(int64_t utcMicros) { now_ = utcMicros; }
  void Advance(double seconds) { now_ += static_cast<int64_t>(seconds * 1e6); }
  void SetOffset(int32_t seconds) { offset_ = seconds; rule_ = nullptr; }
  void SetZoneRule(std::function<int32_t(int64_t)> rule) { rule_ = std::move(rule); }

 private:
  int64_t now_;
  int32_t offset_;
  std::function<int32_t(int64_t)> rule_;
};

}  // namespace zen
