// The player's own play settings, kept in the store and written the moment
// they change: quick stop (a second press during a spin lands the reels at
// once; off unless chosen) and the play-time reminder's interval in minutes
// (60 unless chosen; 0 turns the reminder off).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zen::play_settings {

inline constexpr std::string_view kQuickStop = "QuickStop";
inline constexpr std::string_view kReminderMinutes = "PlayReminderMinutes";

inline constexpr int kDefaultReminderMinutes = 60;
// The longest interval accepted from the store: a day of play.
inline constexpr int kMaxReminderMinutes = 24 * 60;
// The choices the menu cycles through, 0 (off) last.
inline constexpr std::array<int, 5> kReminderChoices{30, 60, 90, 120, 0};

bool QuickStop();
void SetQuickStop(bool on);

// The stored interval; a value that is not a whole number of minutes from 0
// to a day (a hand-edited store) reads as the default, said once in the log.
int ReminderMinutes();
void SetReminderMinutes(int minutes);
// The choice `by` places from `minutes` in kReminderChoices, round (a value
// not among them steps from the default).
int StepReminderChoice(int minutes, int by);
// "60 MIN", or "OFF" for 0.
std::string ReminderText(int minutes);

}  // namespace zen::play_settings
