// UserData: the payout boosts' clocks, the collect bonus's readiness check
// and its reminder. The clocks run in every scene, so a boost bought on the
// slot machine keeps running in a mini-game.
#include "engine/core/engine.h"
#include "game/profile/notification.h"
#include "game/profile/user_data.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kDoublePayoutSeconds = 300;
constexpr float kTriplePayoutSeconds = 60;
constexpr float kFreeBonusCheckSeconds = 5;
}  // namespace

void UserData::SetDoubleWinPayout() {
  doubleWinPayout = true;
  doubleWinPayoutTimer = kDoublePayoutSeconds;
  Log::Info("DoubleWinPayout set");
}

void UserData::ResetDoubleWinPayout() {
  if (!doubleWinPayout) return;  // suspended every frame under a triple: one line
  doubleWinPayout = false;
  Log::Info("DoubleWinPayout reset");
}

void UserData::SetTripleWinPayout() {
  tripleWinPayout = true;
  tripleWinPayoutTimer = kTriplePayoutSeconds;
  Log::Info("TripleWinPayout set");
}

void UserData::ResetTripleWinPayout() {
  tripleWinPayout = false;
  Log::Info("TripleWinPayout reset");
}

// Every 5 s, until the bonus is ready: more than the period since the last
// collection makes it ready, and the machine (if it runs) starts blinking.
void UserData::CheckFreeBonus() {
  if (freeBonusActive) return;
  intervalTimer += Time::DeltaTime();
  if (intervalTimer <= kFreeBonusCheckSeconds) return;
  intervalTimer = 0;
  const double elapsed = DateTime::Now(Engine::Get().clock()).SecondsSince(lastFreeBonusDate);
  Log::Info(Str("Free bonus: ", elapsed, " s since the last one"));
  if (elapsed <= static_cast<double>(freeBonusPeriod)) return;
  freeBonusActive = true;
  if (GameObject* cam = GameObject::Find("SlotCamera")) {
    if (auto* machine = cam->GetComponent<VegasSlots>()) machine->StartRoutine(machine->ShowCollectBonus());
  }
}

void UserData::RunDoubleWinPayoutClock() {
  if (!doubleWinPayout) return;
  doubleWinPayoutTimer -= Time::DeltaTime();
  if (doubleWinPayoutTimer <= 0) ResetDoubleWinPayout();
}

// A double payout suspended under the triple resumes with what it had left;
// one that ran out before, or never ran (timer at 0), stays off.
void UserData::RunTripleWinPayoutClock() {
  if (!tripleWinPayout) return;
  tripleWinPayoutTimer -= Time::DeltaTime();
  if (tripleWinPayoutTimer > 0) return;
  if (doubleWinPayoutTimer > 0) doubleWinPayout = true;
  ResetTripleWinPayout();
}

void UserData::setLastFreeBonus() {
  lastFreeBonusDate = DateTime::Now(Engine::Get().clock());
  SetTimePrefs(profile_keys::kLastFreeBonus, lastFreeBonusDate);
}

void UserData::SetNotification() {
  notification::SetNotification(notificationPeriod);
  Log::Info("Notification set");
}

}  // namespace zen
