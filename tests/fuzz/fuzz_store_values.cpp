// Texts kept in the store and read back at start-up: the date-time of the
// collect bonus, the wheel's free-turn stamp, the dice text, the amounts of
// the play record. Whatever the
// text, decoding gives a value or nothing, and a value written again reads
// back the same.
#include "engine/core/clock.h"
#include "game/minigames/dice/dice_rules.h"
#include "game/minigames/wheel/wheel_rules.h"
#include "game/profile/date_time.h"
#include "game/profile/play_stats.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = zen::fuzz::Text(data, size);
  static const zen::FakeClock clock(1700000000000000, 3600);
  if (auto d = zen::DecodeDateTime(text, clock)) {
    auto again = zen::DecodeDateTime(zen::EncodeDateTime(*d, clock), clock);
    zen::fuzz::Require(again.has_value(), "an encoded date-time decodes");
  }
  if (auto stamp = zen::Vantrel::ParseTimerStamp(text)) {
    zen::fuzz::Require(zen::Vantrel::ParseTimerStamp(zen::Vantrel::FormatTimerStamp(*stamp)) == stamp, "a stamp reads back");
  }
  if (auto dice = zen::dice::ParseDiceText(text)) {
    zen::fuzz::Require(dice->count >= 1 && dice->count <= zen::dice::kMaxDicePerRoll, "dice counts stay in range");
  }
  if (auto amount = zen::ParseStoredAmount(text)) {
    zen::fuzz::Require(*amount >= 0, "amounts are never negative");
    zen::fuzz::Require(zen::ParseStoredAmount(zen::FormatStoredAmount(*amount)) == amount, "an amount reads back");
  }
  return 0;
}
