// "HouseAds": the slot machine with the house ads played through once, for
// checking their look: the banner from the start, an interstitial at 2 s,
// the rewarded panel from 4 s (its countdown runs out at 9 s).
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/profile/user_data.h"
#include "game/scenes/scene_builders.h"
#include "game/services/ads.h"
#include "game/services/house_ads.h"

namespace zen {

namespace {

class HouseAdsShowcase : public Behaviour {
 public:
  void Start() override { StartRoutine(Play()); }
  Routine Play() {
    co_await Seconds(2.0f);
    UserData* u = FindUserData();
    Ads* a = u ? u->ads.get() : nullptr;
    if (!a) co_return;
    a->ShowInterstitial();
    co_await Seconds(2.0f);
    if (auto* layer = u->gameObject->GetComponent<HouseAdLayer>()) layer->CloseInterstitial();
    a->ShowVideo();
  }
};

}  // namespace

void BuildHouseAdsShowcase(Scene& scene) {
  BuildMainSlotScene(scene);
  GameObject::Create("HouseAdsShowcase")->AddComponent<HouseAdsShowcase>();
}

}  // namespace zen
