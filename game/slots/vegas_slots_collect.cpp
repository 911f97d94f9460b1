// VegasSlots: the collect bonus. Every three hours the profile marks a free
// bonus ready (in any scene); the machine's button (entry 8) then blinks
// until it is pressed, and the press gives the next bonus game of the
// rotation, the pick bonus with three picks.
#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "game/profile/user_data.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
constexpr float kBlinkSeconds = 0.3f;
constexpr size_t kCollectButton = 8;
}  // namespace

Routine VegasSlots::ShowCollectBonus() {
  if (buttonInfo.size() <= kCollectButton) co_return;
  if (buttonInfo[kCollectButton].sprite) buttonInfo[kCollectButton].sprite->SetActive(true);
  while (userData && userData->freeBonusActive) {
    ButtonInfo& b = buttonInfo[kCollectButton];
    if (auto* r = b.sprite ? b.sprite->GetComponent<SpriteRenderer>() : nullptr) {
      r->sprite = collectBonusButtonLight && collectBonusButtonUpLight ? collectBonusButtonUpLight : b.buttonUp;
    }
    collectBonusButtonLight = !collectBonusButtonLight;
    co_await Seconds(kBlinkSeconds);
  }
}

void VegasSlots::CollectBonus() {
  UserData* u = userData.get();
  if (!u || !u->freeBonusActive) return;
  if (spinning || u->inBonusGame || u->scatterSpinning) return;
  u->setLastFreeBonus();
  tempBonusState = 3;
  u->freeBonusActive = false;
  // Stored at once: a quit right after must not give the bonus twice.
  u->SavePrefs();
  CallBonus();
  if (buttonInfo.size() > kCollectButton && buttonInfo[kCollectButton].sprite) {
    buttonInfo[kCollectButton].sprite->SetActive(false);
  }
}

// The time to the next collect bonus, where its button comes when ready.
void VegasSlots::CollectCountdownStep() {
  if (!collectCountdownText) return;
  UserData* u = userData.get();
  const bool waiting = u && !u->freeBonusActive;
  Transform* parent = collectCountdownText->gameObject->transform.Parent();
  GameObject* plate = parent ? &parent->gameObject() : nullptr;
  if (plate) plate->SetActive(waiting);
  if (!waiting) return;
  const double elapsed = DateTime::Now(Engine::Get().clock()).SecondsSince(u->lastFreeBonusDate);
  const long long left = std::clamp(static_cast<long long>(u->FreeBonusPeriod() - elapsed), 0LL, 99LL * 3600);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
  collectCountdownText->text = buf;
}

}  // namespace zen
