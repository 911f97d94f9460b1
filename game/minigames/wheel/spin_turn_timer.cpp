#include "game/minigames/wheel/spin_turn_timer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/minigames/wheel/ui_manager.h"

namespace zen::Vantrel {

int64_t SpinTurnTimer::Now() { return Engine::Get().clock().UtcNowMicros(); }

void SpinTurnTimer::Store() {
  Prefs::SetString(TIMER_KEY, FormatTimerStamp(timeStamp));
  Prefs::Save();
}

void SpinTurnTimer::OnEnable() {
  if (!Prefs::HasKey(TIMER_KEY)) {
    // The first period starts now, and is kept so that it also counts on
    // the next visits.
    timeStamp = Now();
    Store();
    return;
  }
  const std::string text = Prefs::GetString(TIMER_KEY);
  if (std::optional<int64_t> t = ParseTimerStamp(text)) {
    timeStamp = *t;
  } else {
    Log::Error(Str("TIMER_KEY: \"", text.substr(0, 40), "\" is not a time stamp of the form YYYY-MM-DDTHH:MM:SSZ; the free turn is ready"));
    timeStamp = EarliestTimerStampMicros();
  }
}

void SpinTurnTimer::Update() {
  const double elapsed = static_cast<double>(Now() - timeStamp) / 1e6;
  // A stamp ahead of the clock (the clock was set back) waits one period at most.
  remainingTime = std::min(static_cast<double>(nextFreeTurn), static_cast<double>(nextFreeTurn) - elapsed);
  if (Text* t = timerText.get()) t->text = CountdownText(remainingTime);
  if (remainingTime <= 0) ActivateFreeSpin();
}

void SpinTurnTimer::ActivateFreeSpin() {
  timeStamp = Now();
  if (UIManager* ui = UIManager::Instance()) ui->ActivateFreeSpin();
  gameObject->SetActive(false);
}

void SpinTurnTimer::FreeTurnTaken() {
  timeStamp = Now();
  Store();
}

void SpinTurnTimer::OnApplicationPause(bool paused) {
  if (paused && gameObject->ActiveInHierarchy()) Store();
}

}  // namespace zen::Vantrel
