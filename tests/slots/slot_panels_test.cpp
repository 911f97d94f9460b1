// The slot machine's panels, boosts and collect bonus as a player meets
// them: the back key's order, the quit question, the out-of-money offer,
// the double-payout offer's pacing, the boost timelines and their restart,
// and the collect bonus every three hours.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/profile/notification.h"
#include "game/services/house_ads.h"
#include "tests/engine/test_support.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

TEST(BackKey, ClosesThePanelInFrontThenAsksWhetherToQuit) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);  // a first run may show it
  // A pointer to a member lets one loop work through the panels by name of field instead of
  // repeating the steps for each.
  struct Case {
    Ref<GameObject> VegasSlots::*panel;
  };
  const Case cases[] = {{&VegasSlots::DoubleWinPanel}, {&VegasSlots::RateUsPanel}, {&VegasSlots::boostPanel},
                        {&VegasSlots::isOutofMoney},   {&VegasSlots::NoInternetPanel}, {&VegasSlots::InfoPanel},
                        {&VegasSlots::MenuPanel}};
  for (const Case& c : cases) {
    (m->*c.panel)->SetActive(true);
    run.Key(KeyCode::Escape);
    // A panel may play a closing animation before it is hidden, so the check waits until that is
    // over.
    run.Seconds(0.6f);
    EXPECT_FALSE((m->*c.panel)->ActiveSelf()) << (m->*c.panel)->name;
    // The press that closes a panel must not also reach the quit question.
    EXPECT_FALSE(m->QuitPanel->ActiveSelf());
  }
  // Several shown: one a press, in the order.
  m->boostPanel->SetActive(true);
  // This panel is shown after the boost panel, and the next test shows them the other way round.
  // It closes first in both, so the order is fixed and not that of opening.
  m->DoubleWinPanel->SetActive(true);
  run.Key(KeyCode::Escape);
  // No wait is needed here: this panel is hidden by the key press itself, while the boost panel
  // below gets time for its animation.
  EXPECT_FALSE(m->DoubleWinPanel->ActiveSelf());
  EXPECT_TRUE(m->boostPanel->ActiveSelf());
  run.Key(KeyCode::Escape);
  run.Seconds(0.6f);
  EXPECT_FALSE(m->boostPanel->ActiveSelf());
  run.Key(KeyCode::Escape);
  EXPECT_TRUE(m->QuitPanel->ActiveSelf());
  run.TapButton(F::Spin);  // the question holds the machine
  EXPECT_FALSE(m->spinning);
  // Escape on the quit question counts as no: the question goes away and the engine gets no
  // request to quit.
  run.Key(KeyCode::Escape);
  run.Seconds(0.6f);
  EXPECT_FALSE(m->QuitPanel->ActiveSelf());
  EXPECT_FALSE(run.engine->QuitRequested());
  // During the pick bonus the back key does nothing.
  run.profile->inBonusGame = true;
  run.Key(KeyCode::Escape);
  EXPECT_FALSE(m->QuitPanel->ActiveSelf());
}

TEST(BackKey, ClosesEveryShownPanelOneAPressInItsOrder) {
  SlotRun run;
  TestSlots* m = run.Load();
  using P = Ref<GameObject> VegasSlots::*;
  // The sequence is the rule under test. The information panel comes before the menu it can open
  // over, and the out-of-money offer comes last of these six.
  const P order[] = {&VegasSlots::DoubleWinPanel, &VegasSlots::RateUsPanel, &VegasSlots::boostPanel,
                     &VegasSlots::InfoPanel,      &VegasSlots::MenuPanel,   &VegasSlots::isOutofMoney};
  for (P p : order) (m->*p)->SetActive(true);
  for (size_t i = 0; i < std::size(order); ++i) {
    run.Key(KeyCode::Escape);
    run.Seconds(0.6f);
    // After press i + 1 the panels 0 to i are hidden and the later ones still show. After the
    // second press, for example, entries 0 and 1 are gone and 2 to 5 remain. This catches a press
    // that closes two panels as well as one that closes the wrong one.
    for (size_t j = 0; j < std::size(order); ++j)
      EXPECT_EQ((m->*order[j])->ActiveSelf(), j > i) << "press " << i + 1 << ": " << (m->*order[j])->name;
  }
  EXPECT_FALSE(m->QuitPanel->ActiveSelf());
  run.Key(KeyCode::Escape);
  EXPECT_TRUE(m->QuitPanel->ActiveSelf());
}

TEST(BackKey, YesOnTheQuitQuestionEndsTheGameThroughTheNormalQuit) {
  SlotRun run;
  TestSlots* m = run.Load();
  // If a first run showed this prompt, Escape would close it instead of raising the quit question.
  m->RateUsPanel->SetActive(false);
  run.Key(KeyCode::Escape);
  ASSERT_TRUE(m->QuitPanel->ActiveSelf());
  run.Tap(run.ScreenPointOf(*GameObject::Find("YesQuit")));
  EXPECT_TRUE(run.engine->QuitRequested());
  EXPECT_EQ(run.engine->ExitCode(), 0);
}

TEST(OutOfMoney, ThreeCoinsGetTheOfferAndAThousandMoreAfterTheVideo) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);
  // The balance and the figure on display are separate fields, so both are set to keep the display
  // from still counting towards the balance.
  run.profile->coins = run.profile->fluxCoins = 3;
  run.TapButton(F::Spin);
  ASSERT_TRUE(m->isOutofMoney->ActiveSelf());
  EXPECT_EQ(m->outOfMoneyText->text, "YOU ARE OUT OF COINS");
  EXPECT_FALSE(m->spinning);
  run.Key(KeyCode::Y);
  EXPECT_FALSE(m->isOutofMoney->ActiveSelf());
  EXPECT_EQ(m->videoAdsShown, 1);
  EXPECT_EQ(run.profile->coins, 3);  // not before the video has run
  // The half second past the video's length makes sure the reward has been paid when the balance
  // is read: 3 + 1000 = 1003.
  run.Seconds(kRewardedSeconds + 0.5f);
  EXPECT_EQ(run.profile->coins, 1003);
  EXPECT_EQ(run.profile->fluxCoins, 1003);  // shown at once
  run.Key(KeyCode::Escape);                 // closes the video
  run.TapButton(F::Spin);
  EXPECT_TRUE(m->spinning);
}

TEST(OutOfMoney, ABalanceBelowTheStakeSaysSoInsteadOfDoingNothing) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);
  run.profile->coins = run.profile->fluxCoins = 50;
  // This spin is there to leave the machine on a high bet. What it wins or loses does not matter,
  // because the balance is set again afterwards.
  run.Key(KeyCode::M);  // 9 lines at 3 coins: 27... all lines at the top bet
  run.RunUntilIdle();
  run.profile->coins = run.profile->fluxCoins = 20;
  // The spin may have left the offer showing, and then the assertion below would pass without the
  // new press doing anything.
  m->isOutofMoney->SetActive(false);
  run.TapButton(F::Spin);
  ASSERT_TRUE(m->isOutofMoney->ActiveSelf());
  // With 20 coins the player is short for this bet only, so the text differs from the one shown at
  // 3 coins.
  EXPECT_EQ(m->outOfMoneyText->text, "NOT ENOUGH COINS FOR THIS BET");
  EXPECT_FALSE(m->spinning);
}

TEST(DoubleWinOffer, TheHundredthRequestShowsItTheHundredAndFirstSpins) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);
  EXPECT_EQ(run.profile->counterDoubleWin, 200);
  // The counter starts at 200, so the hundredth request is the one that brings it to 300. From 298
  // the first press makes 299 and spins, and the second makes 300 and shows the offer.
  run.profile->counterDoubleWin = 298;  // 98 requests counted
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  EXPECT_FALSE(m->DoubleWinPanel->ActiveSelf());
  run.TapButton(F::Spin);  // the 100th
  EXPECT_TRUE(m->DoubleWinPanel->ActiveSelf());
  // The request that shows the offer is used up by it, so the player has to press again to spin.
  EXPECT_FALSE(m->spinning);
  run.Key(KeyCode::N);
  EXPECT_FALSE(m->DoubleWinPanel->ActiveSelf());
  run.TapButton(F::Spin);  // the 101st
  EXPECT_TRUE(m->spinning);
}

TEST(DoubleWinOffer, WatchingStartsTheBoostOnlineAndShowsTheNoticeOffline) {
  SlotRun run;
  TestSlots* m = run.Load();
  // The setting is static and not part of this run, so it must be put back to true before the
  // online half.
  VegasSlots::SetInternetReachable(false);
  m->DoubleWinPanel->SetActive(true);
  m->watchnow();
  EXPECT_TRUE(m->NoInternetPanel->ActiveSelf());
  EXPECT_FALSE(run.profile->doubleWinPayout);
  VegasSlots::SetInternetReachable(true);
  m->DoubleWinPanel->SetActive(true);
  m->watchnow();
  EXPECT_FALSE(run.profile->doubleWinPayout);  // the video runs first
  run.Seconds(kRewardedSeconds + 0.5f);
  EXPECT_TRUE(run.profile->doubleWinPayout);
  // The boost starts at 300 seconds when the video ends, and the extra half second of waiting has
  // already run off it, hence the tolerance of 1.
  EXPECT_NEAR(run.profile->doubleWinPayoutTimer, 300, 1);
}

TEST(Boosts, ADoubleWith200SecondsLeftWaitsUnderATripleThenRunsOn) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->SetDoubleWinPayout();
  // The double lasts 300 seconds, so 200 are left when the triple starts.
  run.Seconds(100);
  run.profile->TripleXBr = 1;
  m->TriplexButton();
  // The boost is taken from the stock at the press, not when its time is over.
  EXPECT_EQ(run.profile->TripleXBr, 0);
  EXPECT_EQ(m->TripleBrText->text, "0");
  run.Seconds(30.5f);
  EXPECT_TRUE(run.profile->tripleWinPayout);
  EXPECT_FALSE(run.profile->doubleWinPayout);
  EXPECT_TRUE(m->tripleWinIdicator->ActiveSelf());
  EXPECT_FALSE(m->doubleWinIdicator->ActiveSelf());
  // The triple runs for 60 seconds. After 30.5 of them 29.5 are left, and the text rounds down.
  EXPECT_EQ(m->TripleTimerText->text, "00:29");
  run.Seconds(30.5f);
  EXPECT_FALSE(run.profile->tripleWinPayout);
  EXPECT_TRUE(run.profile->doubleWinPayout);
  // The triple ended 60 seconds after its start and 61 have passed, so the double has run for one
  // more second: 200 - 1 = 199. Without the pause it would be down to about 139.
  EXPECT_NEAR(run.profile->doubleWinPayoutTimer, 199, 1.1);
  run.Seconds(197);
  EXPECT_TRUE(run.profile->doubleWinPayout);
  run.Seconds(3);
  EXPECT_FALSE(run.profile->doubleWinPayout);
  // No boosts left: nothing starts and the count stays 0.
  m->TriplexButton();
  EXPECT_FALSE(run.profile->tripleWinPayout);
  EXPECT_EQ(run.profile->TripleXBr, 0);
}

TEST(Boosts, ATripleAfterTheDoubleRanOutLeavesTheDoubleOff) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->SetDoubleWinPayout();
  // One second past the double's full time, so there is nothing left for the triple to put on
  // hold.
  run.Seconds(301);
  ASSERT_FALSE(run.profile->doubleWinPayout);
  run.profile->TripleXBr = 2;
  m->TriplexButton();
  // Pressing double payout while the triple runs: nothing, the panel stays.
  m->boostPanel->SetActive(true);
  m->Doublepayout();
  EXPECT_TRUE(m->boostPanel->ActiveSelf());
  EXPECT_FALSE(run.profile->doubleWinPayout);
  run.Seconds(61);
  EXPECT_FALSE(run.profile->tripleWinPayout);
  // The end of a triple brings back only a double that it interrupted. Turning the double on
  // regardless would hand out a free boost here.
  EXPECT_FALSE(run.profile->doubleWinPayout);
}

TEST(Boosts, MoreBonusStartedTwiceRunsItsFullTimeThenGivesTheFrequencyBack) {
  SlotRun run;
  TestSlots* m = run.Load();
  const int bonus = m->BonusIconID();
  const Frequency scene = m->iconInfo[bonus].frequency;
  // If the scene already used the most common frequency, the checks below could not tell the boost
  // from the normal state.
  ASSERT_NE(scene, Frequency::MostCommon);
  m->SetMoreBonus();
  run.Seconds(60);
  // A second start sets the timer back to 120 instead of adding to it. It must also keep the
  // frequency saved by the first start: saving again now would store MostCommon, and the bonus
  // symbol would stay that common for good.
  m->SetMoreBonus();
  EXPECT_FLOAT_EQ(run.profile->moreBonusTimer, 120);
  EXPECT_EQ(m->iconInfo[bonus].frequency, Frequency::MostCommon);
  run.Seconds(119);
  EXPECT_TRUE(m->bonusTimerObject->ActiveSelf());
  // About one second is left, and anything short of a full second reads as 00:00, so the text
  // reaches zero while the boost still runs.
  EXPECT_EQ(m->bonusTimerText->text, "00:00");
  run.Seconds(2);
  EXPECT_FALSE(run.profile->isMoreBonus);
  EXPECT_FALSE(m->bonusTimerObject->ActiveSelf());
  EXPECT_EQ(m->iconInfo[bonus].frequency, scene);
}

TEST(Boosts, ARestartDuringMoreBonusAndDoublePayoutResumesWithTheTimeLeft) {
  TempDir dir;
  {
    // The inner block ends the first run before the second one opens the same folder, as a real
    // restart would.
    SlotRun run(dir.path());
    TestSlots* m = run.Load();
    m->SetMoreBonus();
    run.profile->SetDoubleWinPayout();
    run.Seconds(20);
    run.engine->Quit();
  }
  SlotRun run(dir.path());
  TestSlots* m = run.Load();
  EXPECT_TRUE(run.profile->isMoreBonus);
  // Of 120 seconds 20 were played, and for the double 300 - 20 = 280. The time between the two
  // runs is not taken off.
  EXPECT_NEAR(run.profile->moreBonusTimer, 100, 0.2);
  // Loading the machine again brings back the scene's own frequency, so a resumed boost has to
  // apply its change anew, not just its timer.
  EXPECT_EQ(m->iconInfo[m->BonusIconID()].frequency, Frequency::MostCommon);
  EXPECT_TRUE(m->bonusTimerObject->ActiveSelf());
  EXPECT_TRUE(run.profile->doubleWinPayout);
  EXPECT_NEAR(run.profile->doubleWinPayoutTimer, 280, 0.2);
}

TEST(Boosts, CountdownTexts) {
  // Parts of a second are dropped, never rounded up: 119.7 is one minute and 59.7 seconds and
  // reads 01:59.
  const std::pair<float, const char*> cases[] = {
      {60, "01:00"}, {59.99f, "00:59"}, {5, "00:05"}, {119.7f, "01:59"}, {300, "05:00"}, {0, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(VegasSlots::CountdownText(seconds), text) << seconds;
}

TEST(CollectBonus, ReadyOnlyAfterMoreThanThreeHoursAndItStartsThePickBonus) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(false);
  GameObject* button = m->buttonInfo[8].sprite.get();
  run.profile->lastFreeBonusDate = DateTime::Now(*run.clock);
  // The limit itself does not count: 10800 seconds is not yet more than three hours, though the
  // countdown already reads zero.
  run.clock->Advance(10800);  // exactly three hours
  // This gives the machine time to look at the clock again. It does not move the run's clock, or
  // 10806 seconds would have passed and the bonus would be ready.
  run.Seconds(6);
  EXPECT_FALSE(run.profile->freeBonusActive);
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_EQ(m->collectCountdownText->text, "0:00:00");
  run.clock->Advance(1);
  run.Seconds(6);
  ASSERT_TRUE(run.profile->freeBonusActive);
  EXPECT_TRUE(button->ActiveSelf());
  run.profile->bonusGame = 5;
  run.Key(KeyCode::C);
  EXPECT_FALSE(run.profile->freeBonusActive);
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_EQ(m->picks, 3);
  EXPECT_TRUE(run.profile->inBonusGame);
  // The next three hours count from the moment of collecting, not from when the bonus became
  // ready.
  EXPECT_EQ(run.profile->lastFreeBonusDate, DateTime::Now(*run.clock));
}

TEST(CollectBonus, TheRateUsPromptHoldsTheMachineUntilItIsAnswered) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->RateUsPanel->SetActive(true);
  run.profile->lastFreeBonusDate = DateTime::Now(*run.clock);
  run.clock->Advance(10801);
  run.Seconds(6);
  ASSERT_TRUE(run.profile->freeBonusActive);
  run.Key(KeyCode::C);
  run.Key(KeyCode::Space);
  // The refused key must leave the bonus ready. Clearing the flag without starting the game would
  // cost the player this bonus and another three hours.
  EXPECT_TRUE(run.profile->freeBonusActive);
  EXPECT_FALSE(run.profile->inBonusGame);
  EXPECT_FALSE(m->spinning);
  run.Key(KeyCode::Escape);  // rate later
  run.Seconds(0.6f);
  EXPECT_FALSE(m->RateUsPanel->ActiveSelf());
  run.Key(KeyCode::C);
  EXPECT_FALSE(run.profile->freeBonusActive);
  EXPECT_TRUE(run.profile->inBonusGame);
}

TEST(CollectBonus, ABonusThatBecameReadyElsewhereBlinksWhenTheMachineStarts) {
  SlotRun run;
  // The profile is made before the machine loads, so the flag is already set at the start and no
  // change from waiting to ready happens while the machine runs.
  run.profile = run.MakeProfile();
  run.profile->freeBonusActive = true;
  TestSlots* m = run.Load();
  EXPECT_TRUE(m->buttonInfo[8].sprite->ActiveSelf());
  auto* r = m->buttonInfo[8].sprite->GetComponent<SpriteRenderer>();
  const SpritePtr first = r->sprite;
  // Long enough for the picture to change, but the moment matters: a check made when the first
  // picture is back would fail.
  run.Seconds(0.35f);
  EXPECT_NE(r->sprite.get(), first.get());  // it blinks
}

TEST(CollectBonus, TheReminderIsScheduledADayAheadAtEveryStartAndPause) {
  SlotRun run;
  run.Load();
  // Loading has already scheduled the reminder, so the pause is measured against this count and
  // must add exactly one call.
  const int before = notification::Current().calls;
  EXPECT_TRUE(notification::Current().scheduled);
  // The delay is in milliseconds: 86400 seconds * 1000 = 86,400,000.
  EXPECT_EQ(notification::Current().firstAfterMs, 86400LL * 1000);
  run.profile->OnApplicationPause(true);
  EXPECT_EQ(notification::Current().calls, before + 1);
  EXPECT_TRUE(run.Logged("Notification set"));
}

TEST(RateUs, ShownOnTheThirdAndEighthLaunchAndNeverAfterRatingOnTheEighth) {
  // All ten launches share one folder, because the launch counter has to survive from one run to
  // the next.
  TempDir dir;
  std::vector<int> shown;
  for (int launch = 1; launch <= 10; ++launch) {
    SlotRun run(dir.path());
    TestSlots* m = run.Load();
    if (m->RateUsPanel->ActiveSelf()) {
      shown.push_back(launch);
      if (launch == 8) {
        run.Key(KeyCode::Y);
        // Rating moves the counter on to 13 and stores it at once. Launches 9 and 10 then show
        // that the prompt stays away.
        EXPECT_EQ(run.profile->counterrateUs, 13);
        EXPECT_EQ(run.store().GetInt("rateUsCounter"), 13);
        EXPECT_TRUE(run.Logged("/store/apps/details?id=com.kelvaro.zenvarra"));
      } else {
        // Putting it off on the third launch leaves the counter on its normal course, so the
        // prompt returns on the eighth. The same press must not raise the quit question.
        run.Key(KeyCode::Escape);  // later
        run.Seconds(0.6f);
        EXPECT_FALSE(m->RateUsPanel->ActiveSelf());
        EXPECT_FALSE(m->QuitPanel->ActiveSelf());
      }
    }
    run.engine->Quit();
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 8}));
}

}  // namespace
}  // namespace zen::test
