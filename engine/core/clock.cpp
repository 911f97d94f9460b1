/*
 * Reads the system clock in microseconds and looks up the local zone's offset for a given instant.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace zen {

int64_t SystemClock::UtcNowMicros() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::UtcOffsetSeconds(int64_t utcMicros) const {
  std::time_t t = static_cast<std::time_t>(utcMicros / 1'000'000);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC, daylight saving included: UTC+2 gives 7200.
  return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace zen
