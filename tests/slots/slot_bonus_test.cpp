// The slot machine's bonus features in the real scene: the rotation, the
// pick bonus with taps and keys, the free bonus offer, free spins, and the
// hand-off to the other scenes and back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/ui/animation.h"
#include "game/profile/user_data.h"
#include "game/scenes/placeholder_scenes.h"
#include "game/slots/coins_in_flight.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

// Symbol index written into forced faces by ScatterFace and by the test that wins free spins
// together with a bonus.
constexpr int kScatter = 8;

// The screen point of an object seen by a camera, in input coordinates.
Vec2 ScreenPoint(SlotRun& run, const GameObject& g, const Camera& cam) {
  const Vec3 s = cam.WorldToScreenPoint(g.transform.Position());
  // WorldToScreenPoint counts y upwards from the bottom of the screen and pointer events count it
  // downwards from the top, so y is flipped. Unlike SlotRun::ScreenPointOf, which uses SlotCamera,
  // this takes the camera, because the pick bonus is drawn by its own.
  return {s.x, run.engine->ScreenSize().y - s.y};
}

// Finds a chest by its prize among those whose collider is still enabled, and gives -1 when none
// matches. Tests that use it keep the prizes distinct, so a value names one chest; with duplicates
// the first in the list would win.
int ChestWithValue(TestSlots* m, float value) {
  for (size_t i = 0; i < m->bonusInfo.bonusItemInfo.size(); ++i) {
    auto* v = m->bonusInfo.bonusItemInfo[i].object->GetComponent<BonusObjectValue>();
    auto* c = m->bonusInfo.bonusItemInfo[i].object->GetComponent<Collider>();
    if (v->Value == value && c->enabled) return static_cast<int>(i);
  }
  return -1;
}

void TapChest(SlotRun& run, TestSlots* m, int chest) {
  // An ASSERT leaves just this helper, not the test that called it. A missing chest is therefore
  // reported here and the test goes on without the tap, while the index -1 is kept away from
  // ChestScreenPoint.
  ASSERT_GE(chest, 0);
  run.Tap(*m->ChestScreenPoint(chest));
}

// Starts the next bonus of the rotation as three chests on a line would.
void TriggerBonus(TestSlots* m) {
  // The state is set by hand so that CallBonus can run without a spin. Which game starts then
  // depends on the profile's bonusGame, so tests that need a certain game set that first.
  m->tempBonusState = 3;
  m->CallBonus();
}

bool Playing(SlotRun& run, const AudioClipPtr& clip) {
  // Compares clip pointers, so it answers whether this very clip has a voice at this moment. It
  // must be asked soon after the event, before a short sound has ended.
  for (const AudioVoice& v : EngineAudio(*run.engine).Voices()) {
    if (v.clip == clip) return true;
  }
  return false;
}

// ---- the rotation ------------------------------------------------------------------

TEST(BonusRotation, TheStoredPositionChoosesTheNextGame) {
  struct Case {
    int stored;
    const char* scene;  // null: the pick bonus in the slot scene
  };
  // Stored 1 and 4 lead to other scenes. Stored 5 wraps round to the pick bonus and 0, a fresh
  // profile's position, does the same; both leave 1 in the profile and in the store.
  for (const Case c : {Case{5, nullptr}, Case{1, "demo"}, Case{4, "HorseRaceGame"}, Case{0, nullptr}}) {
    SCOPED_TRACE(c.stored);
    SlotRun run;
    TestSlots* m = run.Load();
    run.profile->bonusGame = c.stored;
    TriggerBonus(m);
    EXPECT_TRUE(run.profile->inBonusGame);
    EXPECT_EQ(run.store().GetInt("BonusGame"), run.profile->bonusGame);
    if (!c.scene) {
      EXPECT_EQ(run.profile->bonusGame, 1);
      EXPECT_EQ(m->picks, 3);
      EXPECT_FALSE(run.profile->inExternalBonusGame);
      // By 3.7 s the intro is over: the slot camera is off and the chests can be both seen and
      // tapped.
      run.Seconds(3.7f);
      EXPECT_FALSE(GameObject::Find("SlotCamera")->GetComponent<Camera>()->Enabled());
      for (const BonusItemInfo& item : m->bonusInfo.bonusItemInfo) {
        EXPECT_TRUE(item.object->GetComponent<SpriteRenderer>()->enabled);
        EXPECT_TRUE(item.object->GetComponent<Collider>()->enabled);
      }
      continue;
    }
    EXPECT_TRUE(run.profile->inExternalBonusGame);
    // The two waits bracket the hand-off: at 3.9 s the slot scene is still active, and by 4.1 s
    // the mini-game's scene has replaced it. A change to the intro's length has to keep within
    // these bounds or move them.
    run.Seconds(3.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
    run.Seconds(0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
    EXPECT_FALSE(GameObject::Find("CoinInfo"));  // the displays are hidden
    EXPECT_TRUE(run.profile->dataSaved);
    EXPECT_TRUE(std::string(c.scene) == "demo" ? run.profile->isWheelScene : run.profile->isHorceRace);
  }
}

// Every hand-off of the rotation goes to its scene and back with the amount
// its holder carries, and each return shows an interstitial.
TEST(BonusRotation, EveryMiniGameComesBackThroughItsHolder) {
  struct Case {
    int stored;
    const char* scene;
    float* holder;
  };
  SlotRun run;
  TestSlots* m = run.Load();
  // The position is set once, before the loop. From here each trigger has to advance it by itself,
  // so the order of the cases is the order of the rotation.
  run.profile->bonusGame = 1;
  float paid = 100;
  for (const Case c : {Case{1, "demo", &WheelScore::coins}, Case{2, "memorygame_vel", &MemoryScore::coins},
                       Case{3, "demoDice", &MemoryScore::coins}, Case{4, "HorseRaceGame", &BetScore::coins}}) {
    SCOPED_TRACE(c.scene);
    *c.holder = 999;  // left over from before: cleared on the way out
    TriggerBonus(m);
    run.Seconds(4.1f);
    ASSERT_EQ(SceneManager::ActiveSceneName(), c.scene);
    EXPECT_EQ(*c.holder, 0);
    EXPECT_FALSE(BetScore::isBetGame);
    // The mini-game writes its result through its holder and goes back.
    *c.holder = paid;
    const float coins = run.profile->coins;
    ASSERT_TRUE(run.engine->LoadSceneNow("Marlowen"));
    // Loading the scene builds a new machine, so m has to be found again. SlotRun's own machine
    // pointer is set only by Load, so after a direct LoadSceneNow the test works through m and not
    // through TapButton or RunUntilIdle.
    m = FindObjectOfType<TestSlots>();
    run.Frames(1);
    EXPECT_EQ(run.profile->coins, coins + paid);
    EXPECT_EQ(m->TotalPayout(), paid);
    // The counter is a member of the machine and starts at 0 with each new one, so 1 means one
    // interstitial for this return, not for the whole loop.
    EXPECT_EQ(m->interstitials, 1);
    EXPECT_FALSE(run.profile->inBonusGame || run.profile->inExternalBonusGame);
    EXPECT_FALSE(run.profile->isWheelScene || run.profile->isMemoryScene || run.profile->isHorceRace);
    EXPECT_TRUE(GameObject::Find("CoinInfo"));
    EXPECT_TRUE(m->DisplayWinningEffects());
    // The amounts run 100, 150, 200, 250. Two of the games share MemoryScore, and a differing
    // amount shows that the payout is this round's and not one left from the round before.
    paid += 50;
  }
  // And the fifth game is the pick bonus again.
  TriggerBonus(m);
  // The fourth game left the position at the end of the rotation, so this trigger wraps it to 1.
  EXPECT_EQ(run.profile->bonusGame, 1);
  EXPECT_EQ(m->picks, 3);
}

TEST(BonusRotation, StandInsAreRegisteredOnlyForScenesNotInTheBuild) {
  SceneRegistry scenes;
  bool real = false;
  // Registered before the placeholders, so a placeholder that replaced it would leave the flag
  // false when the builder is run below.
  scenes.Register("demo", [&](Scene&) { real = true; });
  RegisterPlaceholderScenes(scenes);
  for (const char* name : {"demo", "memorygame_vel", "demoDice", "HorseRaceGame", "Blackjack", "LeaderBoardSampleScene"}) {
    EXPECT_TRUE(scenes.Has(name)) << name;
  }
  // The registry under test stands alone; this run is here to supply an engine with an active
  // scene, which the builder takes as its argument.
  GameRun run;
  (*scenes.Find("demo"))(run.engine->world().ActiveScene());
  EXPECT_TRUE(real);
}

TEST(BonusRotation, AStandInReturnsThroughItsHolderWithNothing) {
  SlotRun run;
  TestSlots* m = run.Load();
  // The wheel's stand-in in place of the wheel.
  run.engine->scenes().Register("demo", [](Scene&) { BuildPlaceholderScene("demo"); });
  run.profile->bonusGame = 1;
  TriggerBonus(m);
  run.Seconds(4.1f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "demo");
  ASSERT_TRUE(FindObjectOfType<MiniGamePlaceholder>());
  const float coins = run.profile->coins;
  run.Key(KeyCode::Space);  // back to the slots
  run.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  EXPECT_EQ(run.profile->coins, coins);
  EXPECT_FALSE(run.profile->inBonusGame);
  // The in-flight entry must be gone even though the amount was zero, or a later start could still
  // find a result waiting.
  EXPECT_FALSE(run.store().HasKey(in_flight::kWheelScore));
}

TEST(BonusRotation, AHandOffWhileTheReelsTurnIsDroppedButTheRotationMoves) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->bonusGame = 1;
  run.TapButton(F::Spin);
  run.Seconds(0.5f);
  ASSERT_TRUE(m->spinning);
  // Wheel is started directly because CallBonus is not reached while the reels turn. The refusal
  // has to come from the routine itself, which must leave inBonusGame false.
  m->StartRoutine(m->Wheel());
  EXPECT_FALSE(run.profile->inBonusGame);
  run.RunUntilIdle();
  // Longer than the 4.1 s within which an accepted hand-off changes the scene, so a delayed one
  // would show up here.
  run.Seconds(4.5f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
}

TEST(BonusRotation, ThePayTableButtonDoesNothingDuringAMiniGamesIntro) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->bonusGame = 1;
  TriggerBonus(m);
  run.Seconds(1);
  // Tried both ways, as a direct call and as a tap, since a guard in the button handling alone
  // would let the direct call through.
  m->PayTable();
  run.TapButton(F::PayTable);
  run.Seconds(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  EXPECT_FALSE(run.profile->isDoubleWinScene);
  // With the waits and the tap above this makes about 4.2 s since the trigger, so the mini-game's
  // scene still arrives on time: the refused presses have not disturbed its intro.
  run.Seconds(2.2f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "demo");
}

// ---- the pick bonus --------------------------------------------------------------------

TEST(PickBonus, ThreePicksAtBetLevelTwoPayTheirPrizesTimesThree) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->currentBet = 2;
  // The prizes are set before the trigger because the chests get their values when the bonus
  // starts. At bet level 2 they are multiplied by three: 10, 20 and 50 become the 30, 60 and 150
  // looked for below.
  m->bonusInfo.winningAmounts = {10, 20, 50, 1, 2, 4};
  TriggerBonus(m);
  EXPECT_TRUE(m->bonusInfo.bonusInfoParent->ActiveSelf());
  EXPECT_EQ(m->bonusInfo.bonusAmountText->text, "3");
  EXPECT_TRUE(Playing(run, m->audioInfo[3].audioClip));  // the intro
  EXPECT_TRUE(m->bonusInfo.bonusText->ActiveSelf());
  run.Seconds(3.2f);
  EXPECT_TRUE(Playing(run, m->audioInfo[4].audioClip));  // the room opens
  auto* music = m->bonusInfo.bonusBackground->GetComponent<AudioSource>();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->loop);
  EXPECT_FALSE(m->bonusInfo.bonusText->ActiveSelf());
  run.Seconds(0.5f);
  EXPECT_GT(music->volume, 0.5f);  // fading in with the room
  const float coins = run.profile->coins;

  // A tap, then the keys: Right until the 60 chest is chosen, then Space.
  TapChest(run, m, ChestWithValue(m, 30));
  EXPECT_EQ(m->picks, 2);
  EXPECT_TRUE(Playing(run, m->audioInfo[6].audioClip));  // a chest opens
  EXPECT_EQ(m->bonusInfo.bonusAmountText->text, "2");
  const int sixty = ChestWithValue(m, 60);
  // There are six prizes, so six presses are enough to go round; the limit keeps a selection that
  // does not move from looping for ever, and the ASSERT after it reports that case.
  for (int k = 0; k < 6 && m->SelectedChest() != sixty; ++k) run.Key(KeyCode::Right);
  ASSERT_EQ(m->SelectedChest(), sixty);
  run.Key(KeyCode::Space);
  EXPECT_EQ(m->picks, 1);
  // An opened chest opens once.
  const int thirty = [&] {
    // Searches by value alone. ChestWithValue passes over chests with a disabled collider, so it
    // does not suit one that has already been opened.
    for (size_t i = 0; i < m->bonusInfo.bonusItemInfo.size(); ++i) {
      if (m->bonusInfo.bonusItemInfo[i].object->GetComponent<BonusObjectValue>()->Value == 30) return static_cast<int>(i);
    }
    return -1;
  }();
  run.Tap(*m->ChestScreenPoint(thirty));
  EXPECT_EQ(m->picks, 1);
  EXPECT_EQ(m->bonusWinnings, 90);
  // The running total, 30 + 60, is stored after every pick and not just at the end, so a run cut
  // short in the middle of the bonus has something to restore.
  EXPECT_EQ(run.store().GetFloat(in_flight::kPickBonus), 90);
  TapChest(run, m, ChestWithValue(m, 150));
  EXPECT_EQ(m->picks, 0);
  EXPECT_EQ(m->bonusWinnings, 240);
  EXPECT_EQ(m->bonusInfo.bonusItemInfo[thirty].object->GetComponent<SpriteRenderer>()->sprite, m->openChest);

  run.Seconds(1.1f);
  ASSERT_TRUE(m->endTextForChary->ActiveSelf());
  EXPECT_EQ(m->CharyScoreText->text, "240 COINS");
  EXPECT_FALSE(m->bonusInfo.bonusInfoParent->ActiveSelf());
  for (const BonusItemInfo& item : m->bonusInfo.bonusItemInfo) {
    EXPECT_TRUE(item.object->GetComponent<BonusObjectValue>()->displayValue);
    EXPECT_FALSE(item.object->GetComponent<SpriteRenderer>()->enabled);
  }
  EXPECT_EQ(run.profile->coins, coins);  // paid only by the panel's button

  run.Seconds(2.5f);
  // The button belongs to the bonus room, so its point is worked out with the bonus camera;
  // SlotCamera is off at this time.
  run.Tap(ScreenPoint(run, *m->charyBackButton, *m->bonusInfo.bonusCamera));
  EXPECT_EQ(run.profile->coins, coins + 240);
  EXPECT_TRUE(Playing(run, m->audioInfo[7].audioClip));  // the bonus ends
  EXPECT_FALSE(music->IsPlaying());
  // The balance is credited at once, while fluxCoins, the shown amount, climbs to it over the next
  // frames.
  EXPECT_LT(run.profile->fluxCoins, run.profile->coins);  // counting up
  EXPECT_EQ(m->TotalPayout(), 240);
  EXPECT_EQ(m->displayInfo[3].textObject->text, "240");
  EXPECT_FALSE(run.profile->inBonusGame);
  EXPECT_FALSE(m->endTextForChary->ActiveSelf());
  EXPECT_TRUE(GameObject::Find("SlotCamera")->GetComponent<Camera>()->Enabled());
  EXPECT_TRUE(m->reelInfo[0].reel->ActiveSelf());
  EXPECT_EQ(m->interstitials, 1);
  EXPECT_FALSE(run.store().HasKey(in_flight::kPickBonus));
  for (const BonusItemInfo& item : m->bonusInfo.bonusItemInfo) {
    EXPECT_NE(item.object->GetComponent<SpriteRenderer>()->sprite, m->openChest);
  }
  // The machine plays again.
  run.TapButton(F::Spin);
  EXPECT_TRUE(m->spinning);
}

TEST(PickBonus, TheResultClosesAnOpenDoubleYourWinOffer) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Builds a spin that wins twice: three 6s on the middle row start the bonus, and the bars put on
  // the top row below pay, which opens the double offer. Faces are stored reel by reel, so the top
  // row is at 0, 3 and 6.
  m->forcedFace = FaceWith({6, 6, 6}, {1, 1, 1}, 7);
  m->forcedFace->at(0) = 1;  // a bar on the top row of each reel: line 2 pays
  m->forcedFace->at(3) = 1;
  m->forcedFace->at(6) = 1;
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  ASSERT_TRUE(run.profile->inBonusGame);
  ASSERT_TRUE(run.profile->winDoubleBet);
  run.Seconds(3.7f);
  // No arrow key is pressed between the picks, so after each one the selection has to be on a
  // chest that is still closed. Otherwise the three presses would not use up the three picks.
  for (int k = 0; k < 3; ++k) {
    run.Key(KeyCode::Return);
    run.Frames(2);
  }
  run.Seconds(1.1f);
  EXPECT_FALSE(run.profile->winDoubleBet);
  EXPECT_EQ(m->buttonInfo[5].buttonUp, m->buttonInfo[5].sprite->GetComponent<SpriteRenderer>()->sprite);
  run.Key(KeyCode::Return);  // the panel's button
  // Checked again after collecting, because the bonus pays a win of its own and that must not open
  // the offer anew.
  EXPECT_FALSE(run.profile->winDoubleBet);
  EXPECT_FALSE(run.profile->inBonusGame);
}

// ---- the free bonus offer ----------------------------------------------------------------

TEST(FreeBonusOffer, TheThirtiethRequestShowsItAndItsButtonStartsTheBonus) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({0, 7, 0});  // nothing pays
  // Each spin request adds one. The first spin brings the count to 29 and shows nothing; the
  // second makes it 30, and the panel appears once its reels have stopped.
  run.profile->counterBonus = 28;
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  EXPECT_FALSE(m->BonusSpinPanel->ActiveSelf());
  run.TapButton(F::Spin);
  EXPECT_EQ(run.profile->counterBonus, 30);
  run.RunUntilIdle();
  ASSERT_TRUE(m->BonusSpinPanel->ActiveSelf());
  // The machine's buttons are closed while it shows.
  run.TapButton(F::Spin);
  EXPECT_FALSE(m->spinning);
  run.Tap(ScreenPoint(run, *m->bonusSpinButton, *GameObject::Find("SlotCamera")->GetComponent<Camera>()));
  // The count restarts when the offer is taken up, so the next offer is a full thirty requests
  // away.
  EXPECT_EQ(run.profile->counterBonus, 0);
  EXPECT_TRUE(run.profile->inBonusGame);
  EXPECT_EQ(m->picks, 3);
  run.Seconds(0.6f);
  EXPECT_FALSE(m->BonusSpinPanel->ActiveSelf());
}

// ---- free spins -------------------------------------------------------------------------------

std::array<int, 9> ScatterFace(int scatters) {
  std::array<int, 9> face = FaceWith({0, 7, 0});
  // Fills the face row by row: i = 0, 1, 2 give 0, 3, 6, the top of each reel, and i = 3, 4, 5
  // give 1, 4, 7, the middle row. The index stays inside the face for up to nine scatters.
  for (int i = 0; i < scatters; ++i) face[3 * i % 9 + i / 3] = kScatter;
  return face;
}

TEST(FreeSpins, ThreeScattersAnywhereWinTheTablesSpinsNotOnABlank) {
  SlotRun run;
  TestSlots* m = run.Load();
  struct Case {
    int scatters;
    std::array<float, 3> blank;
    int spins;
  };
  // In the last case the middle reel rests half a symbol off, on a blank. The three scatters are
  // in the face as before, yet they win nothing.
  for (const Case c : {Case{2, {0, 0, 0}, 0}, Case{3, {0, 0, 0}, 5}, Case{4, {0, 0, 0}, 8}, Case{6, {0, 0, 0}, 12},
                       Case{3, {0, 0.5f, 0}, 0}}) {
    const std::array<int, 9> face = ScatterFace(c.scatters);
    m->faceIcons.assign(face.begin(), face.end());
    m->blankReel = c.blank;
    // Cleared before each calculation, so that an award from the previous case cannot pass for
    // this one's.
    m->tempScatter = 0;
    m->CalculatePayout();
    EXPECT_EQ(m->tempScatter, c.spins) << c.scatters;
  }
}

TEST(FreeSpins, TheFirstStartsTwoSecondsAfterTheAwardTheNextThreeAfterEachStop) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({0, 7, 0});
  // The award is put in by hand, since the forced face holds no scatters. The spin's end then
  // moves it to scattersLeft, and the free spins themselves cannot win more.
  m->tempScatter = 3;
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  const float coins = run.profile->coins;
  EXPECT_EQ(run.profile->scattersLeft, 3);
  EXPECT_TRUE(Playing(run, m->audioInfo[2].audioClip));  // the award jingle
  run.Frames(1);
  ASSERT_TRUE(m->scatterObject->ActiveSelf());
  EXPECT_EQ(m->scatterCountObject->text, "3");
  // Pressing Spin now does nothing.
  run.TapButton(F::Spin);
  EXPECT_FALSE(m->spinning);
  for (int spin = 0; spin < 3; ++spin) {
    int frames = 0;
    // The limit of 400 frames is well above the longest expected wait of 180, so a free spin that
    // does not start fails the test instead of hanging it.
    while (!m->spinning && frames < 400) {
      run.Frames(1);
      ++frames;
    }
    // At 60 frames a second the first wait is 2 s, or 120 frames, less the three already spent:
    // one before the counter was read and two in the tap. Later waits are 3 s, or 180 frames,
    // counted from the stop.
    EXPECT_NEAR(frames, spin == 0 ? 120 - 3 : 180, 2) << spin;
    run.Frames(1);
    EXPECT_EQ(run.profile->scattersLeft, 2 - spin);
    if (spin < 2) {
      EXPECT_EQ(m->scatterCountObject->text, std::to_string(2 - spin));
    }
    run.RunUntilIdle();
  }
  EXPECT_FALSE(m->scatterObject->ActiveSelf());
  EXPECT_EQ(run.profile->coins, coins);  // free: nothing staked, nothing won
  // Longer than the 3 s between free spins, so a fourth would have started by now.
  run.Seconds(4);
  EXPECT_FALSE(m->spinning);
}

TEST(FreeSpins, ASpinThatWinsFreeSpinsAndABonusPlaysTheBonusFirst) {
  SlotRun run;
  TestSlots* m = run.Load();
  std::array<int, 9> face = FaceWith({6, 6, 6});
  // Three scatters on the top row are worth five spins, while the 6s on the middle row start the
  // bonus in the same result.
  face[0] = face[3] = face[6] = kScatter;
  m->forcedFace = face;
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  EXPECT_EQ(run.profile->scattersLeft, 5);
  EXPECT_FALSE(Playing(run, m->audioInfo[2].audioClip));
  ASSERT_TRUE(run.profile->inBonusGame);
  // The award's 2 s would have run out by now, so a free spin started behind the bonus would have
  // lowered the count below 5.
  run.Seconds(4);
  EXPECT_FALSE(m->scatterObject->ActiveSelf());
  EXPECT_EQ(run.profile->scattersLeft, 5);
  for (int k = 0; k < 3; ++k) {
    run.Key(KeyCode::Space);
    run.Frames(2);
  }
  run.Seconds(3.5f);
  run.Key(KeyCode::Space);  // collect
  ASSERT_FALSE(run.profile->inBonusGame);
  run.Frames(2);
  EXPECT_TRUE(m->scatterObject->ActiveSelf());
  // The award's 2 s did not run while the bonus played.
  run.Seconds(1.8f);
  EXPECT_FALSE(m->spinning);
  // This wait and the 1.8 s before it bracket the 2 s delay, now counted from the moment the bonus
  // was collected.
  run.Seconds(0.3f);
  EXPECT_TRUE(m->spinning);
  EXPECT_EQ(run.profile->scattersLeft, 4);
}

TEST(FreeSpins, AFreeSpinWaitsForAnOfferPanelInsteadOfBeingLost) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({0, 7, 0});
  // The spin's own request makes it 30, so the offer panel and the award of three spins fall at
  // the same stop.
  run.profile->counterBonus = 29;  // this spin's end shows the free bonus offer
  m->tempScatter = 3;
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  ASSERT_TRUE(m->BonusSpinPanel->ActiveSelf());
  // More than twice the award's delay. The spin must be held back with its count still at 3, not
  // used up on a machine that is closed.
  run.Seconds(5);
  EXPECT_FALSE(m->spinning);
  EXPECT_EQ(run.profile->scattersLeft, 3);
}

// ---- the card game ------------------------------------------------------------------------

TEST(CardGameHandOff, AWinOfFortyGoesToTheCardGameAndEightyComesBack) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->forcedFace = FaceWith({3, 3, 3});  // triple bars: 40
  // With a single line in play the triple bars are the whole win, which fixes the stake handed to
  // the card game at 40.
  m->lineCount = 1;
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  ASSERT_EQ(m->TotalPayout(), 40);
  run.Seconds(3);  // the count-up ends
  const float coins = run.profile->coins;
  run.TapButton(F::PayTable);
  EXPECT_EQ(run.profile->coins, coins - 40);
  // The shown amount drops together with the balance, so the stake does not leave a difference to
  // be counted.
  EXPECT_EQ(run.profile->fluxCoins, coins - 40);
  EXPECT_EQ(BetScore::coins, 40);
  EXPECT_EQ(run.store().GetFloat(in_flight::kBetScore), 40);
  EXPECT_TRUE(run.profile->isDoubleWinScene);
  run.Frames(1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Blackjack");
  EXPECT_EQ(BetScore().getCoins(), 40);  // the card game's stake
  BetScore().setCoins(80);
  // setCoins writes through to the store, so the new amount is already kept before the scene
  // changes back.
  EXPECT_EQ(run.store().GetFloat(in_flight::kBetScore), 80);
  ASSERT_TRUE(run.engine->LoadSceneNow("Marlowen"));
  m = FindObjectOfType<TestSlots>();
  run.Frames(1);
  // The 40 was taken off on the way out and 80 comes back, which leaves 40 more than before the
  // hand-off.
  EXPECT_EQ(run.profile->coins, coins + 40);
  EXPECT_EQ(m->TotalPayout(), 80);
  EXPECT_EQ(m->displayInfo[3].textObject->text, "80");
  EXPECT_LT(run.profile->fluxCoins, run.profile->coins);
  EXPECT_FALSE(run.profile->isDoubleWinScene);
  EXPECT_FALSE(run.store().HasKey(in_flight::kBetScore));
  EXPECT_EQ(m->interstitials, 0);
}

TEST(CardGameHandOff, TheThirdReturnShowsAnInterstitialAndHoldsTheStartAFraction) {
  SlotRun run;
  TestSlots* m = run.Load();
  // Two returns are already counted, so the load below is the third: it shows the interstitial and
  // sets the counter back to 0.
  run.profile->interstitialCounter = 2;
  run.profile->isDoubleWinScene = true;
  // The horse race flag serves as a marker. It is cleared in the part of the start that comes
  // after the hold, so its state tells whether that part has run.
  run.profile->isHorceRace = true;
  BetScore::coins = 10;
  ASSERT_TRUE(run.engine->LoadSceneNow("Marlowen"));
  m = FindObjectOfType<TestSlots>();
  run.Frames(1);
  EXPECT_EQ(m->interstitials, 1);
  EXPECT_EQ(run.profile->interstitialCounter, 0);
  EXPECT_TRUE(run.profile->isHorceRace);  // the rest of the start waits
  // The two checks bracket the hold: the flag is still set after 0.25 s and cleared by 0.35 s.
  run.Seconds(0.25f);
  EXPECT_TRUE(run.profile->isHorceRace);
  run.Seconds(0.1f);
  EXPECT_FALSE(run.profile->isHorceRace);
  EXPECT_EQ(m->TotalPayout(), 20);  // the card game's 10, then the race's 10
}

TEST(CardGameHandOff, ThePayTableButtonWithoutAnOfferOpensTheLeaderboard) {
  SlotRun run;
  TestSlots* m = run.Load();
  ASSERT_FALSE(run.profile->winDoubleBet);
  // An unusual balance, so that finding it in Score::coins shows it was passed on by this press.
  run.profile->coins = 777;
  run.TapButton(F::PayTable);
  run.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "LeaderBoardSampleScene");
  EXPECT_EQ(Score::coins, 777);
  EXPECT_TRUE(GameObject::Find("CoinInfo"));
  (void)m;
}

// ---- fixes on the way --------------------------------------------------------------------

TEST(Controls, ARefusedMaxBetStillShowsTheNewStake) {
  SlotRun run;
  TestSlots* m = run.Load();
  run.profile->coins = 20;  // below the 27 of a max bet
  m->MaxBet();
  // The bet has gone up to 3 although the spin is refused: the stake of 27 is more than the 20
  // held. The displays must follow the bet without waiting for a spin to refresh them.
  EXPECT_FALSE(m->spinning);
  EXPECT_EQ(m->displayInfo[1].textObject->text, "3");
  EXPECT_EQ(m->displayInfo[2].textObject->text, "27");
}

}  // namespace
}  // namespace zen::test
