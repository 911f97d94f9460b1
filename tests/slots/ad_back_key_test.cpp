// An advertisement in front of the slot machine takes the back key: one
// press closes the ad and nothing behind it, the next asks whether to quit.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/services/house_ads.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

TEST(AdBackKey, ClosesTheAdInFrontAndOnlyThen) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);  // a first run may show it
  auto* ads = run.profile->gameObject->GetComponent<HouseAdLayer>();
  ASSERT_NE(ads, nullptr);
  struct Case {
    const char* what;
    void (*show)(HouseAdLayer&);
  };
  const Case cases[] = {
      {"interstitial", [](HouseAdLayer& a) { a.ShowInterstitial("banner network"); }},
      {"rewarded video", [](HouseAdLayer& a) { a.ShowRewarded("mediation network", [] {}); }},
  };
  for (const Case& c : cases) {
    c.show(*ads);
    ASSERT_TRUE(ads->OverlayOpen()) << c.what;
    run.Key(KeyCode::Escape);
    EXPECT_FALSE(ads->OverlayOpen()) << c.what;
    EXPECT_FALSE(m->QuitPanel->ActiveSelf()) << c.what;
  }
  run.Key(KeyCode::Escape);
  EXPECT_TRUE(m->QuitPanel->ActiveSelf());
}

}  // namespace
}  // namespace zen::test
