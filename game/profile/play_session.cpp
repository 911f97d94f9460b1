/*
 * Gathers unpaused frame time until a reminder falls due, and words play times and balance
 * changes. Update feeds the clock, and the due flag then stays up until Shown, or an Advance with
 * the reminder off, clears it.
 */
#include "game/profile/play_session.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/profile/user_data.h"
#include "game/slots/play_settings.h"

namespace zen {

void PlayClock::Advance(double seconds, int intervalMinutes) {
  // A NaN added once would stay in both totals for good.
  if (!std::isfinite(seconds) || seconds <= 0) return;
  played += seconds;
  if (intervalMinutes <= 0) {
    due = false;
    sinceReminder = 0;
    return;
  }
  sinceReminder += seconds;
  // An interval of 30 falls due at 1800 seconds; the sum keeps growing until Shown restarts it.
  if (sinceReminder >= 60.0 * intervalMinutes) due = true;
}

void PlayClock::Shown() {
  due = false;
  sinceReminder = 0;
}

std::string PlayTimeText(double seconds) {
  // Part minutes are dropped: 7530 seconds gives 125, worded as 2 HOURS 5 MINUTES.
  const long long minutes = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds / 60) : 0;
  if (minutes == 0) return "LESS THAN A MINUTE";
  auto unit = [](long long n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "S"); };
  const long long hours = minutes / 60, rest = minutes % 60;
  if (hours == 0) return unit(rest, "MINUTE");
  return rest == 0 ? unit(hours, "HOUR") : unit(hours, "HOUR") + " " + unit(rest, "MINUTE");
}

std::string BalanceMoveText(double from, double to) {
  // Rounded before subtracting, so 0.6 to 1.4 counts as 1 to 1, no change.
  const double change = std::round(to) - std::round(from);
  const std::string move = change > 0 ? "(+" + FormatF0(change) + ")" : change < 0 ? "(" + FormatF0(change) + ")" : "(NO CHANGE)";
  return "BALANCE " + FormatF0(from) + " \u2192 " + FormatF0(to) + " " + move;
}

void PlaySession::Update() {
  // A paused game is not played.
  if (Engine::Get().Paused()) return;
  clock.Advance(Time::DeltaTime(), play_settings::ReminderMinutes());
}

PlaySession* FindPlaySession() {
  GameObject* g = GameObject::FindWithTag("Player");
  return g ? g->GetComponent<PlaySession>() : nullptr;
}

}  // namespace zen
