// The wheel scene "demo" played headless: the layout, the spin and where it
// stops, the reward under the pointer, the turns, the countdown, the click
// voices and the hand-over to the slot machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/minigames/wheel/chunk_slice.h"
#include "game/profile/user_data.h"
#include "game/minigames/wheel/spin_turn_timer.h"
#include "game/minigames/wheel/spin_wheel.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "game/minigames/wheel/ui_manager.h"
#include "game/scenes/wheel_scene.h"
#include "game/slots/score_holders.h"
#include "tests/profile/profile_support.h"

namespace zen::Vantrel {
namespace {

// Plays the wheel scene frame by frame, with key events and button presses as input, and then
// reads the wheel, the controls, the stored values and the coins held for the slot machine. A test
// builds a WheelRun, which registers a configuration and seeds the random numbers, writes any
// stored stamp, and only then calls Load, which fetches the wheel and the UI that the other
// helpers use. Spins take real frame counts at sixty a second, while the countdown follows a
// separate clock that the tests move by hand. The held coins are static and outlive a run.
constexpr int kFramesPerSecond = 60;

// Brings an angle into one turn. fmod keeps the sign of its input, so -22.5 stays -22.5 and needs
// the added 360 to become 337.5.
float Mod360(float a) {
  float m = std::fmod(a, 360.0f);
  return m < 0 ? m + 360 : m;
}

// The wheel scene on a fresh engine; `setup`, when given, stands in for the
// shipped configuration.
class WheelRun : public test::GameRun {
 public:
  // Passing the same dataDir to two runs lets the second read what the first one stored. A null
  // setup keeps the shipped configuration.
  explicit WheelRun(std::shared_ptr<SpinWheelSetup> setup = nullptr, uint64_t seed = 1234,
                    std::filesystem::path dataDir = {})
      : GameRun(std::move(dataDir)) {
    if (setup) engine->resources().Register(SpinWheelSetup::kResourceName, setup);
    // A fixed seed makes the random part of a spin repeatable, so a failing stop can be played
    // again.
    Random::InitState(seed);
  }

  // Must come before the other helpers, since wheel and ui are null until then. A failed load is
  // reported but does not end the test, so the returned pointer can be null.
  SpinWheel* Load() {
    EXPECT_TRUE(engine->LoadSceneNow(kWheelScene));
    Frames(1);
    wheel = SpinWheel::Instance();
    ui = UIManager::Instance();
    EXPECT_NE(wheel, nullptr);
    EXPECT_NE(ui, nullptr);
    return wheel;
  }
  // Steps until the running spin has ended (at most `seconds`).
  void FinishSpin(float seconds = 11) {
    // The bound of 660 frames turns a spin that does not end into a failure instead of an endless
    // loop.
    for (int i = 0; i < seconds * kFramesPerSecond && wheel->spinning; ++i) Frames(1);
    EXPECT_FALSE(wheel->spinning);
    Frames(1);
  }
  // The reference is tested first, and the whole parent chain counts: a button under an inactive
  // parent is not shown.
  bool Shown(const Ref<Button>& b) const { return b.get() && b->gameObject->ActiveInHierarchy(); }
  bool CountdownShown() const { return ui->spinTimer.get() && ui->spinTimer->gameObject->ActiveInHierarchy(); }
  // Press and release go into separate frames, so each call lets two frames pass and a spin it
  // starts is already under way on return.
  void Key(KeyCode k) {
    engine->input().Push({InputEvent::Type::KeyDown, {}, 0, k});
    Frames(1);
    engine->input().Push({InputEvent::Type::KeyUp, {}, 0, k});
    Frames(1);
  }

  SpinWheel* wheel = nullptr;
  UIManager* ui = nullptr;
};

// Every segment gets the same prize, so the tests know the outcome wherever the wheel stops. The
// turn cost is left at its default of 300.
std::shared_ptr<SpinWheelSetup> WheelConfig(bool freeTurn, bool paidTurn, RewardType type = RewardType::Coin, int amount = 500) {
  auto s = std::make_shared<SpinWheelSetup>();
  s->speed = 3;
  s->freeTurn = freeTurn;
  s->paidTurn = paidTurn;
  for (RewardItem& r : s->rewarItem) r = {nullptr, amount, type};
  return s;
}

// The ring has sixteen segments whatever the table holds; only the step follows the table. With 12
// entries the step is 30 degrees, so segment 12 comes to -360, the place of segment 0, and angles
// are compared after wrapping.
TEST(WheelScene, SixteenSegmentsStandAtEqualStepsForAnyTableLength) {
  for (int entries : {16, 12}) {
    SCOPED_TRACE(entries);
    auto setup = WheelConfig(true, false);
    setup->rewarItem.resize(entries);
    WheelRun run(setup);
    SpinWheel* w = run.Load();
    ASSERT_EQ(w->chunkSlices.size(), 16u);
    EXPECT_FLOAT_EQ(w->anglePerItem, 360.0f / entries);
    for (int i = 0; i < 16; ++i) {
      const float z = w->chunkSlices[i]->gameObject->transform.LocalEulerAngles().z;
      EXPECT_NEAR(Mod360(z), Mod360(-(360.0f / entries) * i), 1e-3f) << i;
      EXPECT_EQ(w->chunkSlices[i]->myIndex, i);
      EXPECT_EQ(w->chunkSlices[i]->pointCollider.size(), 3u);
    }
  }
}

TEST(WheelScene, SpeedThreeTimeTwoSegmentSevenRestsAt157_5FromAnyStart) {
  for (float start : {0.0f, 90.0f, 200.5f, 359.0f}) {
    SCOPED_TRACE(start);
    WheelRun run(WheelConfig(true, false));
    SpinWheel* w = run.Load();
    w->gameObject->transform.SetRotation(Quat::Euler(0, 0, start));
    run.Frames(1);
    w->WheelAnimation(false);
    // The routine is started directly, without a button, to fix both duration and target: 6 * 360
    // + 157.5 degrees. The target is an absolute angle, so the start must not shift the resting
    // place.
    w->StartRoutine(w->SpinTheWheel(10, StopAngle(3, 2, 7, w->anglePerItem)));
    // The spin lasts 600 frames. The test looks at frame 590, still turning, and at 602, past the
    // end, which leaves a small margin for frame rounding.
    run.Frames(10 * kFramesPerSecond - 10);
    EXPECT_TRUE(w->spinning);
    const float before = w->WheelAngle();
    run.Frames(12);
    EXPECT_FALSE(w->spinning);
    EXPECT_NEAR(w->WheelAngle(), 157.5f, 1e-2f);
    // An ease-out: the last moments barely move the wheel.
    EXPECT_NEAR(before, 157.5f, 0.05f);
    EXPECT_EQ(w->SelectedReward(), 7);
    EXPECT_TRUE(run.Logged("You have won 7"));
  }
}

TEST(WheelScene, APaidSpinPaysTheSegmentUnderThePointerWhereItStops) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    // The shipped configuration is used here, with several seeds, so that the stop and the kind of
    // prize may differ between rounds.
    WheelRun run(nullptr, seed);
    SpinWheel* w = run.Load();
    ASSERT_EQ(run.ui->spinTurnType, TurnType::Both);
    ASSERT_TRUE(run.Shown(run.ui->spinBtnPaid));
    run.ui->spinBtnPaid->Press();
    EXPECT_TRUE(w->spinning);
    // The paid button is locked as soon as the spin starts.
    EXPECT_FALSE(run.ui->spinBtnPaid->interactable);
    run.FinishSpin();
    const int under = SegmentUnderPointer(w->WheelAngle(), w->anglePerItem);
    // The wheel must rest on a whole multiple of the step, not between two segments.
    EXPECT_NEAR(Mod360(w->WheelAngle()), under * w->anglePerItem, 1e-2f);
    EXPECT_EQ(w->SelectedReward(), under);
    const RewardItem& r = SpinWheelSetup::Instance().rewarItem[under];
    const bool coin = r.rewardType == RewardType::Coin;
    // The wheel's own balance starts at 3000 and pays the cost, while the hand-over holds the
    // prize alone: a 500 coin prize gives 3200 here and 500 there.
    EXPECT_EQ(run.ui->Coins(), 3000 - 300 + (coin ? r.rewardQuantity : 0));
    EXPECT_EQ(WheelScore::coins, coin ? r.rewardQuantity : 0);
    EXPECT_EQ(run.store().GetInt("COINS_COUNT"), run.ui->Coins());
    // The result shows, the collect button with it.
    EXPECT_TRUE(run.Shown(w->buttoncollect));
    EXPECT_TRUE(w->scoreimage->ActiveSelf());
    EXPECT_FALSE(w->starttext->ActiveSelf());
    EXPECT_FALSE(w->spinend);
  }
}

TEST(WheelScene, TheHandOverIsEveryPrizeOfTheVisitAndNeverATurnsCost) {
  // No turn: nothing.
  {
    WheelRun run;
    SpinWheel* w = run.Load();
    w->Collectbutton();
    // No frame has run since the button call, so the requested scene is still pending and can be
    // read without loading the slot machine.
    EXPECT_EQ(run.engine->scenes().TakePending(), "Marlowen");
    EXPECT_EQ(WheelScore::coins, 0);
  }
  // A free turn on a kind that pays nothing leaves the holder at 0.
  {
    WheelRun run(WheelConfig(true, false, RewardType::Shield, 1));
    run.Load();
    run.Key(KeyCode::Space);
    run.FinishSpin();
    EXPECT_EQ(WheelScore::coins, 0);
    EXPECT_EQ(run.ui->Coins(), 3000);
  }
  // Paid turns: the prizes add up; the cost stays with the wheel's balance.
  struct Case {
    RewardType type;
    int turns;
    int handOver;
    int coins;
  };
  // Three coin turns give 3000 + 3 * (500 - 300) = 3600 on the wheel and hand over 1500. Two
  // magnet turns cost 600, leave 2400 and hand over nothing.
  for (const Case c : {Case{RewardType::Coin, 1, 500, 3200}, Case{RewardType::Diamond, 1, 0, 2700},
                       Case{RewardType::Coin, 3, 1500, 3600}, Case{RewardType::Magnet, 2, 0, 2400}}) {
    SCOPED_TRACE(c.turns);
    WheelRun run(WheelConfig(false, true, c.type, 500));
    SpinWheel* w = run.Load();
    for (int t = 0; t < c.turns; ++t) {
      run.Key(KeyCode::Space);
      // Checked while the wheel still turns, when the cost has been charged but the prize has not
      // yet come.
      EXPECT_GE(WheelScore::coins, 0);  // a cost is never handed over
      run.FinishSpin();
    }
    EXPECT_EQ(WheelScore::coins, c.handOver);
    EXPECT_EQ(run.ui->Coins(), c.coins);
    // The collect text shows the sum of the visit's prizes, not the wheel's balance.
    EXPECT_EQ(run.ui->collectText->text, CollectText(c.handOver));
    run.Key(KeyCode::Return);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
    (void)w;
  }
}

// With both kinds allowed and no stored stamp, the free turn is not ready at once: the countdown
// runs and the paid button stands in its place. Without either flag the scene still offers the
// free button.
TEST(WheelScene, TurnKindsArrangeTheControls) {
  struct Case {
    bool freeTurn, paidTurn;
    TurnType type;
    bool freeShown, paidShown, countdownShown;
  };
  for (const Case c : {Case{false, false, TurnType::FreeOnly, true, false, false},
                       Case{true, false, TurnType::FreeOnly, true, false, false},
                       Case{true, true, TurnType::Both, false, true, true},
                       Case{false, true, TurnType::PaidOnly, false, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    WheelRun run(WheelConfig(c.freeTurn, c.paidTurn));
    run.Load();
    EXPECT_EQ(run.ui->spinTurnType, c.type);
    EXPECT_EQ(run.Shown(run.ui->spinBtnFree), c.freeShown);
    EXPECT_EQ(run.Shown(run.ui->spinBtnPaid), c.paidShown);
    EXPECT_EQ(run.CountdownShown(), c.countdownShown);
    if (c.paidShown) {
      EXPECT_EQ(run.ui->paidTurnCostText->text, "-300");
    }
  }
}

TEST(WheelScene, FreeOnlyOffersExactlyOneTurnAVisit) {
  WheelRun run(WheelConfig(true, false));
  SpinWheel* w = run.Load();
  run.Key(KeyCode::Space);
  EXPECT_TRUE(w->spinning);
  run.FinishSpin();
  EXPECT_FALSE(run.Shown(run.ui->spinBtnFree));
  // The second press must change nothing: the balance stays at 3000 + 500, with no cost and no
  // second prize.
  run.Key(KeyCode::Space);
  EXPECT_FALSE(w->spinning);
  EXPECT_EQ(run.ui->Coins(), 3500);
}

TEST(WheelScene, TheCountdownReadsTheStoredStampAndTheFreeTurnComesEveryThirtyMinutes) {
  WheelRun run(WheelConfig(true, true));
  const int64_t now = run.clock->UtcNowMicros();
  // The stamp has to be stored before Load, which reads it. It lies 55 seconds back, so 1800 - 55
  // = 1745 seconds remain, shown as 29:05.
  run.store().SetString("TIMER_KEY", FormatTimerStamp(now - int64_t{55} * 1'000'000));
  run.Load();
  run.Frames(1);
  EXPECT_EQ(run.ui->spinTimer->timerText->text, "Next Free Spin: 0:29:05");
  EXPECT_TRUE(run.Shown(run.ui->spinBtnPaid));
  EXPECT_FALSE(run.Shown(run.ui->spinBtnFree));

  // Thirty minutes on: the free turn replaces the paid button.
  run.clock->Advance(29 * 60 + 5);
  // The clock now stands exactly 1800 seconds after the stamp, and the free turn is ready at that
  // very moment, not a second later.
  run.Frames(1);
  EXPECT_TRUE(run.Shown(run.ui->spinBtnFree));
  EXPECT_FALSE(run.Shown(run.ui->spinBtnPaid));
  EXPECT_FALSE(run.CountdownShown());

  // Taking it starts the next period, which the countdown shows after the turn.
  run.clock->Advance(10);
  run.Key(KeyCode::Space);
  // The new period counts from the moment the turn is taken, so the ten seconds of delay are not
  // credited.
  EXPECT_EQ(run.store().GetString("TIMER_KEY"), FormatTimerStamp(run.clock->UtcNowMicros()));
  run.FinishSpin();
  EXPECT_TRUE(run.CountdownShown());
  EXPECT_TRUE(run.Shown(run.ui->spinBtnPaid));
  EXPECT_FALSE(run.Shown(run.ui->spinBtnFree));
  // Still the full half hour after a spin of several seconds, because frames do not move the test
  // clock.
  EXPECT_EQ(run.ui->spinTimer->timerText->text, "Next Free Spin: 0:30:00");
}

TEST(WheelScene, TheStampReadsTheSameInAnyZoneAndABadOneMakesTheTurnReady) {
  // Written two hours east of UTC, read seven hours west: the same instant.
  {
    std::string stored;
    int64_t now = 0;
    {
      WheelRun run(WheelConfig(true, true));
      run.Load();
      run.clock->Advance(60);
      run.engine->Pause(true);
      stored = run.store().GetString("TIMER_KEY");
      now = run.clock->UtcNowMicros();
      // With nothing stored, the first load takes the current instant as the stamp. The pause a
      // minute later writes that stamp and not the time of the pause.
      EXPECT_EQ(ParseTimerStamp(stored), now - 60'000'000);
    }
    WheelRun west(WheelConfig(true, true));
    west.clock->Set(now);
    // Only the local offset differs. The stored text is in UTC, so 1800 - 60 = 1740 seconds remain
    // here too.
    west.clock->SetOffset(-7 * 3600);
    west.store().SetString("TIMER_KEY", stored);
    west.Load();
    west.Frames(1);
    EXPECT_EQ(west.ui->spinTimer->timerText->text, "Next Free Spin: 0:29:00");
  }
  // Text that cannot be read must not lock the player out: the free turn is offered at once and
  // the log names the key.
  for (const char* bad : {"yesterday", "12/24/2026 10:00:00", "-8584472392854775808"}) {
    SCOPED_TRACE(bad);
    WheelRun run(WheelConfig(true, true));
    run.store().SetString("TIMER_KEY", bad);
    run.Load();
    run.Frames(1);
    EXPECT_TRUE(run.Shown(run.ui->spinBtnFree));
    EXPECT_FALSE(run.Shown(run.ui->spinBtnPaid));
    EXPECT_TRUE(run.Logged("TIMER_KEY: \""));
  }
}

TEST(WheelScene, ASixthClickWhileFiveSoundIsSilent) {
  WheelRun run(WheelConfig(true, false));
  SpinWheel* w = run.Load();
  w->WheelAnimation(false);
  ASSERT_EQ(w->audSource.size(), 5u);
  // All five voices are silenced first, so that the five strikes below find each of them free.
  for (const Ref<AudioSource>& a : w->audSource) a->Stop();
  for (int i = 0; i < 5; ++i) w->PlayHitClip();
  run.Frames(1);
  std::vector<float> at;
  for (const Ref<AudioSource>& a : w->audSource) {
    EXPECT_TRUE(a->IsPlaying());
    at.push_back(a->Time());
  }
  w->PlayHitClip();
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_TRUE(w->audSource[i]->IsPlaying());
    // No frame runs between the two readings, so an unchanged time proves that the sixth strike
    // did not restart this voice.
    EXPECT_FLOAT_EQ(w->audSource[i]->Time(), at[i]) << "voice " << i << " was restarted";
  }
  // Once one voice has finished, the next strike sounds on it.
  run.Frames(6);
  w->PlayHitClip();
  EXPECT_TRUE(w->audSource[0]->IsPlaying());
  // Six frames, about 0.1 s, let the first clip run out. A time below the earlier reading shows
  // that the voice began again instead of playing on.
  EXPECT_LT(w->audSource[0]->Time(), at[0]);
}

TEST(WheelScene, TheIdleShowAlternatesThenSweepsAndStopsWhenTheWheelTurns) {
  WheelRun run(WheelConfig(true, false));
  SpinWheel* w = run.Load();
  // After 0.2 s: even segments plain, odd ones lit.
  run.Frames(12);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(w->chunkSlices[i]->FaceLit(), i % 2 == 1) << i;
  // The sweep then runs one light around, a segment at a time: an even one
  // lights for about 0.1 s when its turn comes.
  int litFour = 0;
  for (int f = 0; f < 60; ++f) {
    run.Frames(1);
    if (w->chunkSlices[4]->FaceLit()) ++litFour;
  }
  // A light of 0.1 s covers six frames; the range allows for rounding at both ends but not for a
  // second pass.
  EXPECT_GE(litFour, 5);
  EXPECT_LE(litFour, 8);
  run.Key(KeyCode::Space);
  ASSERT_TRUE(w->spinning);
  int lit = 0;
  for (int i = 0; i < 16; ++i) lit += w->chunkSlices[i]->FaceLit() ? 1 : 0;
  // Both idle patterns must be gone: the alternating one would leave about half of the segments
  // lit.
  EXPECT_LE(lit, 1);  // only the segment under the pointer
}

TEST(WheelScene, TheWheelTurnsSmoothlyAndTheDotsStrikeThePointerAsItSlows) {
  WheelRun run(WheelConfig(true, false));
  SpinWheel* w = run.Load();
  run.Key(KeyCode::Space);
  ASSERT_TRUE(w->spinning);
  std::vector<float> steps;
  float last = w->WheelAngle();
  int strikes = 0;
  // One flag for each dot, three to a segment: index 7 is dot 1 of segment 2.
  std::vector<bool> lit(16 * 3, false);
  while (w->spinning) {
    run.Frames(1);
    const float now = w->WheelAngle();
    // Example: from 359 to 4 the difference is -355; adding 180 and wrapping gives 185, and taking
    // 180 off leaves a step of 5. This holds only while a frame turns the wheel by less than half
    // a turn.
    steps.push_back(Mod360(now - last + 180) - 180);  // signed, within half a turn
    last = now;
    for (size_t i = 0; i < lit.size(); ++i) {
      const bool on = w->chunkSlices[i / 3]->pointCollider[i % 3]->pointSprite->sprite == w->pointSp[1];
      // Only the change from unlit to lit counts, so a dot that stays lit for several frames is
      // one strike.
      if (on && !lit[i]) ++strikes;
      lit[i] = on;
    }
    ASSERT_LT(steps.size(), 11u * kFramesPerSecond);
  }
  // Forwards every frame, never a jump, and slower and slower: an ease-out.
  ASSERT_GT(steps.size(), 4u * kFramesPerSecond);
  const float top = *std::max_element(steps.begin(), steps.end());
  // Less than one segment a frame, so the turning can be followed by eye and no segment is jumped
  // over.
  EXPECT_LT(top, 22.5f);
  // The first step has nothing before it to compare with, and the last one, in which the spin
  // ends, is left out.
  for (size_t i = 1; i + 1 < steps.size(); ++i) {
    EXPECT_LE(steps[i], steps[i - 1] + 0.05f) << "frame " << i;
    EXPECT_GE(steps[i], -0.01f) << "frame " << i;  // the angle's own rounding at the crawl
  }
  // Every dot that passes the pointer once the wheel has slowed strikes it.
  const float turned = StopAngle(SpinWheelSetup::Instance().speed, w->randomTime, 0, 0) + 360;
  // The ring carries 48 dots, one every 7.5 degrees, so more than 48 strikes means that the dots
  // of over a whole turn were heard. The turned angle only serves the failure message.
  EXPECT_GT(strikes, 48) << "of about " << turned / 7.5f << " dots passing";
}

TEST(WheelScene, AThemeRepaintsRingAndPointerAtOnceAndTheSegmentsOnTheirNextLightStep) {
  WheelRun run(WheelConfig(true, false));
  SpinWheel* w = run.Load();
  auto skin = [](const std::string& path) { return Resources::Load<Sprite>(path); };
  EXPECT_EQ(w->circleBorderSpRend->sprite, skin("Skins/Border/Border1"));
  // Values count from zero, so 2 selects the third theme.
  w->dropDown->SetValue(2);
  EXPECT_EQ(w->circleBorderSpRend->sprite, skin("Skins/Border/Border3"));
  EXPECT_EQ(w->arrowBgSpRend->sprite, skin("Skins/BgArrow/BgArrow3"));
  EXPECT_EQ(w->chunkSp[0], skin("Skins/Chunk/Chunk3"));
  EXPECT_EQ(w->pointSp[0], skin("Skins/Dot/Dot3"));
  // The choice repaints the scene only; the configuration keeps its own theme.
  EXPECT_EQ(SpinWheelSetup::Instance().theme, WheelTheme::Theme1);
  // A whole cycle of the light show later every unlit face wears the new skin.
  run.Frames(3 * kFramesPerSecond);
  for (const Ref<ChunkSlice>& c : w->chunkSlices) {
    if (!c->FaceLit()) {
      EXPECT_EQ(c->spRend->sprite, skin("Skins/Chunk/Chunk3")) << c->myIndex;
    }
  }
}

TEST(WheelScene, APauseStoresTheBalanceAndTheStampForTheNextRun) {
  // Declared outside the block so that the folder outlives the first run. The figures are copied
  // out too, since the UI ends with that run.
  test::TempDir dir;
  int coins = 0;
  std::string stamp;
  {
    WheelRun run(WheelConfig(true, true, RewardType::Coin, 400), 1234, dir.path());
    run.Load();
    run.Key(KeyCode::Space);
    run.FinishSpin();
    run.clock->Advance(120);
    run.engine->Pause(true);
    coins = run.ui->Coins();
    stamp = FormatTimerStamp(run.ui->spinTimer->timeStamp);
  }
  // The countdown is running, so this was a paid turn: 3000 - 300 + 400.
  EXPECT_EQ(coins, 3100);
  WheelRun next(WheelConfig(true, true), 1234, dir.path());
  // Read before Load, so the values can only come from the folder and not from the new scene.
  EXPECT_EQ(next.store().GetInt("COINS_COUNT"), 3100);
  EXPECT_EQ(next.store().GetString("TIMER_KEY"), stamp);
  next.Load();
  EXPECT_EQ(next.ui->coinsText->text, "3100");
}

TEST(WheelScene, ThePrizeArrivesInThePlayersCoinsBackOnTheSlotMachine) {
  WheelRun run(WheelConfig(false, true, RewardType::Coin, 700));
  UserData* profile = run.MakeProfile();
  ASSERT_NE(profile, nullptr);
  run.Frames(1);
  // The player's coins are a separate balance from the wheel's, so they are read before the visit
  // to compare with afterwards.
  const float before = profile->coins;
  // As the slot machine leaves for the wheel.
  WheelScore::coins = 0;
  profile->isWheelScene = true;
  run.Load();
  run.Key(KeyCode::Space);
  run.FinishSpin();
  run.Key(KeyCode::Return);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  // The hand-over is given four seconds on the slot machine to arrive. The player gains the full
  // 700, because the cost of 300 was paid from the wheel's balance.
  run.Frames(4 * kFramesPerSecond);
  EXPECT_FLOAT_EQ(profile->coins, before + 700);
  EXPECT_FALSE(profile->isWheelScene);
}

}  // namespace
}  // namespace zen::Vantrel
