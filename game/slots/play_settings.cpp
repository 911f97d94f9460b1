/*
 * Reads and writes two player settings in the preferences store and works out the next reminder
 * choice. Setters save at once; the reminder getter checks what it reads, because the store may
 * hold another type or an out-of-range number.
 */
#include "game/slots/play_settings.h"

#include <algorithm>
#include <string>
#include <variant>

#include "engine/core/engine.h"

namespace zen::play_settings {

namespace {
// A damaged value is reported once a run, not on every read.
struct Reported {
  bool reminder = false;
};
}  // namespace

bool QuickStop() { return Prefs::GetInt(kQuickStop) == 1; }

void SetQuickStop(bool on) {
  Prefs::SetInt(kQuickStop, on ? 1 : 0);
  Prefs::Save();
  Log::Info(Str("Quick stop switched ", on ? "on" : "off"));
}

int ReminderMinutes() {
  const std::optional<PrefsStore::Value> stored = Engine::Get().prefs().Get(kReminderMinutes);
  if (!stored) return kDefaultReminderMinutes;
  // Null when the stored value has another type, which then counts as damaged like a number out of
  // range.
  const int32_t* minutes = std::get_if<int32_t>(&*stored);
  if (minutes && *minutes >= 0 && *minutes <= kMaxReminderMinutes) return *minutes;
  bool& reported = Engine::Get().State<Reported>().reminder;
  if (!reported) {
    reported = true;
    Log::Error(Str("Stored \"", kReminderMinutes, "\" is not a number of minutes from 0 to ", kMaxReminderMinutes,
                   "; the reminder comes every ", kDefaultReminderMinutes, " minutes."));
  }
  return kDefaultReminderMinutes;
}

void SetReminderMinutes(int minutes) {
  // Keeps whatever is written within the range ReminderMinutes accepts; a negative interval
  // becomes 0, off.
  minutes = std::clamp(minutes, 0, kMaxReminderMinutes);
  Prefs::SetInt(kReminderMinutes, minutes);
  Prefs::Save();
  Log::Info(minutes == 0 ? std::string("Play reminder off") : Str("Play reminder every ", minutes, " minutes"));
}

int StepReminderChoice(int minutes, int by) {
  const int n = static_cast<int>(kReminderChoices.size());
  const auto* it = std::find(kReminderChoices.begin(), kReminderChoices.end(), minutes);
  if (it == kReminderChoices.end()) it = std::find(kReminderChoices.begin(), kReminderChoices.end(), kDefaultReminderMinutes);
  const int at = static_cast<int>(it - kReminderChoices.begin());
  // The second modulo brings a negative remainder back into range: from 30, a step of -1 gives
  // index 4, which is off. An unlisted 45 starts from 60, so +1 gives 90.
  return kReminderChoices[static_cast<size_t>(((at + by) % n + n) % n)];
}

std::string ReminderText(int minutes) { return minutes <= 0 ? "OFF" : std::to_string(minutes) + " MIN"; }

}  // namespace zen::play_settings
