// The slot machine's rewarded videos as a player meets them: each offer
// that comes with a video (the three boosts, the double-payout offer, the
// out-of-money coins) opens the house rewarded panel and grants only when
// its countdown has run out; the back key closes it early for nothing and
// goes no further; while an ad is up no press reaches the machine.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/services/consent.h"
#include "game/services/house_ads.h"
#include "tests/engine/test_support.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

HouseAdLayer* Layer() {
  GameObject* g = GameObject::FindWithTag("Player");
  return g ? g->GetComponent<HouseAdLayer>() : nullptr;
}

struct OfferCase {
  const char* name;
  Ref<GameObject> VegasSlots::*panel;  // shown before the press
  const char* button;                  // the panel's button that is pressed
  bool (*granted)(const SlotRun& run, double coinsBefore);
};

const OfferCase kOffers[] = {
    {"double_payout", &VegasSlots::boostPanel, "Doublepayout",
     [](const SlotRun& r, double) { return r.profile->doubleWinPayout; }},
    {"more_bonus", &VegasSlots::boostPanel, "Morebonus", [](const SlotRun& r, double) { return r.profile->isMoreBonus; }},
    {"more_scatter", &VegasSlots::boostPanel, "MoreScater",
     [](const SlotRun& r, double) { return r.profile->isMoreScatter; }},
    {"double_payout_offer", &VegasSlots::DoubleWinPanel, "watchnow",
     [](const SlotRun& r, double) { return r.profile->doubleWinPayout; }},
    {"out_of_money", &VegasSlots::isOutofMoney, "GetCoin",
     [](const SlotRun& r, double before) { return r.profile->coins == before + 1000; }},
};

class VideoRewards : public ::testing::TestWithParam<OfferCase> {
 protected:
  // The machine with the case's panel open and its button pressed.
  TestSlots* Press(SlotRun& run) {
    TestSlots* m = run.Load();
    VegasSlots::SetInternetReachable(true);
    m->RateUsPanel->SetActive(false);  // a first run may show it
    run.Seconds(0.5f);                 // the banner is up; the consent question settled
    (m->*GetParam().panel)->SetActive(true);
    run.Frames(1);
    before = run.profile->coins;
    GameObject* button = GameObject::Find(GetParam().button);
    EXPECT_TRUE(button) << GetParam().button;
    if (button) run.Tap(run.ScreenPointOf(*button));
    return m;
  }
  double before = 0;
};

TEST_P(VideoRewards, GrantedOnlyWhenTheCountdownHasRunOut) {
  SlotRun run;
  TestSlots* m = Press(run);
  HouseAdLayer* layer = Layer();
  ASSERT_TRUE(layer);
  EXPECT_FALSE(layer->rewardedSource.empty());
  EXPECT_EQ(m->videoAdsShown, 1);
  run.Seconds(kRewardedSeconds - 0.5f);
  EXPECT_FALSE(GetParam().granted(run, before));
  // Presses meant for the machine go nowhere while the video runs.
  run.Key(KeyCode::Space);
  run.TapButton(F::Spin);
  EXPECT_FALSE(m->spinning);
  run.Seconds(1);
  EXPECT_TRUE(GetParam().granted(run, before));
  EXPECT_TRUE(run.Logged("reward granted"));
  // Granted, the panel still holds the machine until it is closed...
  run.Key(KeyCode::Space);
  EXPECT_FALSE(m->spinning);
  EXPECT_TRUE(layer->OverlayOpen());
  // ...and the back key closes it without reaching the machine's quit question.
  run.Key(KeyCode::Escape);
  EXPECT_FALSE(layer->OverlayOpen());
  EXPECT_FALSE(m->QuitPanel->ActiveSelf());
  EXPECT_TRUE(GetParam().granted(run, before));
  run.Key(KeyCode::Space);
  EXPECT_TRUE(m->spinning);
}

TEST_P(VideoRewards, ClosedEarlyGrantsNothing) {
  SlotRun run;
  TestSlots* m = Press(run);
  HouseAdLayer* layer = Layer();
  ASSERT_TRUE(layer);
  ASSERT_TRUE(layer->OverlayOpen());
  run.Seconds(1);
  run.Key(KeyCode::Escape);
  EXPECT_FALSE(layer->OverlayOpen());
  EXPECT_FALSE(m->QuitPanel->ActiveSelf());
  run.Seconds(kRewardedSeconds + 1);
  EXPECT_FALSE(GetParam().granted(run, before));
  EXPECT_FALSE(run.Logged("reward granted"));
}

INSTANTIATE_TEST_SUITE_P(Offers, VideoRewards, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HouseAdsOverTheMachine, TheBackKeyClosesAnInterstitialAndNothingElse) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);
  run.Seconds(0.5f);
  m->boostPanel->SetActive(true);
  HouseAdLayer* layer = Layer();
  ASSERT_TRUE(layer);
  layer->ShowInterstitial("banner network");
  run.Frames(1);
  // A tap on the machine's spin button while the ad is up goes nowhere.
  run.TapButton(F::Spin);
  EXPECT_FALSE(m->spinning);
  run.Key(KeyCode::Escape);
  EXPECT_FALSE(layer->OverlayOpen());
  EXPECT_TRUE(m->boostPanel->ActiveSelf());  // the panel behind stays
  EXPECT_FALSE(m->QuitPanel->ActiveSelf());
  run.Key(KeyCode::Escape);  // the next one is the machine's again
  run.Seconds(0.6f);
  EXPECT_FALSE(m->boostPanel->ActiveSelf());
}

TEST(HouseAdsOverTheMachine, TheCollectButtonClosesAGrantedVideoWithAPress) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);
  run.Seconds(0.5f);
  int rewards = 0;
  m->VideoAds([&] { ++rewards; });
  HouseAdLayer* layer = Layer();
  ASSERT_TRUE(layer && layer->OverlayOpen());
  run.Seconds(kRewardedSeconds + 0.5f);
  EXPECT_EQ(rewards, 1);
  ASSERT_TRUE(layer->collectButton.width > 0);
  run.Tap(layer->collectButton.center());
  EXPECT_FALSE(layer->OverlayOpen());
  EXPECT_FALSE(m->spinning);  // the press closed the ad and did nothing else
  EXPECT_EQ(rewards, 1);
}

TEST(HouseAdsOverTheMachine, BlockingAdsTakesTheBannerDownForGoodButNotTheVideos) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);
  run.Seconds(0.5f);
  HouseAdLayer* layer = Layer();
  ASSERT_TRUE(layer);
  ASSERT_FALSE(layer->bannerSource.empty());
  m->BlockAds();
  EXPECT_TRUE(layer->bannerSource.empty());
  EXPECT_TRUE(run.profile->BlockAllAds);
  EXPECT_EQ(run.store().GetInt(std::string(profile_keys::kBlockAllAds)), 1);
  m->VegasSlots::InterstitialAds();  // the machine's own guard, not the test's count
  run.Frames(1);
  EXPECT_FALSE(layer->OverlayOpen());
  int rewards = 0;
  m->VideoAds([&] { ++rewards; });
  EXPECT_FALSE(layer->rewardedSource.empty());  // rewarded videos still run
}

TEST(HouseAdsOverTheMachine, APressOnTheConsentPlateStaysOffTheMachineBeneath) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);
  Consent* consent = GameObject::FindWithTag("Player")->GetComponent<Consent>();
  ASSERT_TRUE(consent);
  const int boost = m->ButtonIndex(F::Boost);
  ASSERT_GE(boost, 0);
  const Vec2 at = run.ScreenPointOf(*m->buttonInfo[boost].sprite);
  consent->panelShown = true;  // the question is up, over the marquee
  run.Frames(2);
  run.Tap(at);
  EXPECT_FALSE(m->boostPanel->ActiveSelf());
  consent->panelShown = false;
  run.Frames(2);
  run.Tap(at);
  EXPECT_TRUE(m->boostPanel->ActiveSelf());  // the same press reaches it with the plate gone
}

}  // namespace
}  // namespace zen::test
