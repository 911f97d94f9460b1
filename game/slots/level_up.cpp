#include "game/slots/level_up.h"

#include "engine/core/engine.h"
#include "engine/ui/animation.h"
#include "game/profile/user_data.h"
#include "game/slots/vegas_slots.h"

namespace zen {

namespace {
// Outlives the slot scene, so that a level reached on the way to a
// mini-game is still announced on the way back.
struct Announced {
  int level = -1;
};
}  // namespace

std::string LevelUpGrantText(int levelsGained) {
  if (levelsGained < 1) levelsGained = 1;
  return "+" + std::to_string(levelsGained) + " TRIPLE PAYOUT BOOST" + (levelsGained == 1 ? "" : "S");
}

bool LevelUpBanner::Showing() const { return banner && banner->ActiveSelf(); }

int LevelUpBanner::AnnouncedLevel() const { return Engine::Get().State<Announced>().level; }

void LevelUpBanner::Update() {
  if (!slots) return;
  const UserData* u = slots->Profile();
  if (!u) return;
  int& announced = Engine::Get().State<Announced>().level;
  if (announced < 0) announced = u->level;  // the level the run began with is no news
  if (Showing()) {
    const float before = timer_;
    timer_ -= Time::DeltaTime();
    // It fades away over its last moments ("out", when the banner has it).
    if (before > kFadeSeconds && timer_ <= kFadeSeconds) {
      if (auto* a = banner->GetComponent<Animation>()) a->Play("out");
    }
    if (timer_ <= 0) banner->SetActive(false);
    return;
  }
  if (u->level < announced) announced = u->level;  // a store read back lower
  // The new level waits for the reels and for any bonus game.
  if (u->level <= announced || slots->spinning || u->inBonusGame) return;
  const int gained = u->level - announced;
  announced = u->level;
  Log::Info(Str("Level up: ", u->level));
  if (!banner) return;
  if (levelText) levelText->text = std::to_string(u->level);
  if (grantText) grantText->text = LevelUpGrantText(gained);
  timer_ = kShowSeconds;
  banner->SetActive(true);
}

}  // namespace zen
