/*
 * Keeps each carrier's coins as one float preference whose mere presence marks the carrier open,
 * so one worth 0 stays open until it is cleared.
 */
#include "game/slots/coins_in_flight.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/prefs.h"

namespace zen::in_flight {

void Set(std::string_view key, float coins) { Prefs::SetFloat(key, coins); }
void Clear(std::string_view key) { Prefs::DeleteKey(key); }
bool Open(std::string_view key) { return Prefs::HasKey(key); }
void Commit() { Prefs::Save(); }

void UpdateFromHolder(std::string_view key, float coins) {
  if (!Engine::Current() || !Open(key)) return;
  Set(key, coins);
  Commit();
}

float TakeAll() {
  float sum = 0;
  for (std::string_view key : kAllKeys) {
    if (!Open(key)) continue;
    const float v = Prefs::GetFloat(key, 0);
    // A damaged or hand-edited value must not take coins or pay absurdly.
    if (std::isfinite(v) && v > 0) sum += v;
    // Cleared even when its value was rejected, so a bad entry is not met again on the next call.
    Clear(key);
  }
  return sum;
}

}  // namespace zen::in_flight
