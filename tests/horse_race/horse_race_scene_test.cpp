// The race scene as the player meets it: picking a horse by button, key,
// tap or touch; the camera on the chosen horse; the placings, the results
// with the win and the hand-over through BetScore; the same seed giving the
// same race, draw for draw with the race simulation.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/horse_race/camera_follow_horse.h"
#include "game/minigames/horse_race/finish_text.h"
#include "game/minigames/horse_race/game.h"
#include "game/minigames/horse_race/horse.h"
#include "game/minigames/horse_race/race_sim.h"
#include "game/minigames/horse_race/track_manager.h"
#include "game/profile/user_data.h"
#include "game/scenes/horse_race_scene.h"
#include "tests/profile/profile_support.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using horse_race::Game;
using horse_race::Horse;

// Drives one loaded race for the tests. Load must come first, since HorseAt, CollectShown and
// RunToResults all go through the game pointer it sets. After that, input helpers push events and
// step frames, and RunToResults steps on until the results are up.
class RaceRun : public GameRun {
 public:
  // Loads the race; `rngAtLoad` and `timeAtLoad` let the simulation replay it.
  Game* Load() {
    EXPECT_TRUE(engine->LoadSceneNow(kHorseRaceScene));
    // A copy of the generator, taken with the clock before any frame runs. A simulation started
    // from the two makes the same draws as the scene; a snapshot taken a frame later could already
    // be out of step.
    rngAtLoad = engine->rng();
    timeAtLoad = engine->time().now;
    game = FindObjectOfType<Game>();
    return game;
  }
  // Indexes the array as it stands now, so i names a starting position only until horses begin to
  // finish. Take the pointer early and keep it, as the tests do.
  Horse* HorseAt(size_t i) const { return game->HorsesInfo[i].HorseScripts.get(); }
  // The horses in their scene order (the array is re-sorted as they finish).
  std::vector<Horse*> Horses() const { return FindObjectsOfType<Horse>(); }
  // World-to-screen gives y upwards from the bottom, while input events count it downwards from
  // the top, hence the flip: on a screen 800 high, 100 becomes 700.
  Vec2 ScreenPointOf(const GameObject& g) const {
    Vec3 s = Camera::Main()->WorldToScreenPoint(g.transform.Position());
    return {s.x, engine->ScreenSize().y - s.y};
  }
  // Steps exactly one frame, the one that sees the press; the release stays queued for the next.
  // Tests that need a pick on frame N run N - 1 frames and then call this.
  void Key(KeyCode k) {
    engine->input().Push({InputEvent::Type::KeyDown, {}, 0, k});
    Frames(1);
    engine->input().Push({InputEvent::Type::KeyUp, {}, 0, k});
  }
  // Press and release fall on separate frames, so a tap costs two frames where a key costs one.
  void Tap(Vec2 at) {
    engine->input().Push({InputEvent::Type::PointerDown, at});
    Frames(1);
    engine->input().Push({InputEvent::Type::PointerUp, at});
    Frames(1);
  }
  void Touch(Vec2 at) {
    engine->input().Push({InputEvent::Type::TouchDown, at, 0});
    Frames(1);
    engine->input().Push({InputEvent::Type::TouchUp, at, 0});
    Frames(1);
  }
  // The pointer is tested first, so a game with no collect button counts as not shown. An active
  // button under an inactive parent does not count either.
  bool CollectShown() const { return game->buttoncollect && game->buttoncollect->ActiveInHierarchy(); }
  // Frames until the collect button shows; the frame each horse was placed.
  int RunToResults(std::array<int, 6>* placedAt = nullptr, int limit = 60 * 60) {
    // Fetched once, in scene order, so that index i of placedAt stays with the same horse while
    // the game re-sorts its own array.
    std::vector<Horse*> horses = Horses();
    int n = 0;
    // The limit of 3600 frames, a minute at 60 frames a second, keeps a race that never ends from
    // hanging the test. The return value does not tell the two endings apart, so callers check
    // CollectShown afterwards.
    while (!CollectShown() && n < limit) {
      Frames(1);
      ++n;
      // Zero means not recorded yet, so the caller must pass a zeroed array. Frames count from 1
      // at this call, not from the load, and a horse still unplaced at the end keeps its 0.
      if (placedAt)
        for (size_t i = 0; i < horses.size(); ++i)
          if (horses[i]->Place != horse_race::kNotPlaced && (*placedAt)[i] == 0) (*placedAt)[i] = n;
    }
    return n;
  }

  // Null until Load; it points into the loaded scene, so it is of no use once another scene has
  // taken over.
  Game* game = nullptr;
  Rng rngAtLoad;
  double timeAtLoad = 0;
};

TEST(HorseRaceScene, ButtonHorseGreenRacesTheThirdHorseWithTheCameraOnIt) {
  RaceRun run;
  Game* game = run.Load();
  ASSERT_NE(game, nullptr);
  run.Frames(2);
  ASSERT_EQ(game->HorsesInfo.size(), 6u);
  EXPECT_FLOAT_EQ(Game::PlayerCredits, 1000);
  EXPECT_FALSE(game->IsStarted);
  game->ButtonHorseGreen();
  // Picks by colour and by index must agree: green is index 2, the third horse. The pointer is
  // taken before any horse can finish and change the order.
  Horse* green = run.HorseAt(2);
  EXPECT_TRUE(game->IsStarted);
  EXPECT_EQ(game->playerHorse.get(), green);
  EXPECT_EQ(game->CameraFollowerScript->HorseTransform.get(), green->gameObject);
  EXPECT_FALSE(game->ButtonHorseOff->ActiveSelf());
  EXPECT_TRUE(game->Horse->ActiveSelf());
  EXPECT_TRUE(game->StartRaceAudio->IsPlaying());
  EXPECT_TRUE(game->HorsesNoiseAudio->IsPlaying());
  // The camera waits until the horse comes level, then keeps with it.
  Camera* cam = Camera::Main();
  const float camStart = cam->transform.Position().x;
  run.Frames(60);
  EXPECT_FLOAT_EQ(cam->transform.Position().x, camStart);
  for (int i = 0; i < 240; ++i) run.Frames(1);
  EXPECT_TRUE(game->CameraFollowerScript->startFollowing);
  EXPECT_NEAR(cam->transform.Position().x, green->transform.Position().x, 1.0f);
  // A second pick changes nothing.
  game->ButtonHorseRed();
  EXPECT_EQ(game->playerHorse.get(), green);
}

TEST(HorseRaceScene, AHorseIsPickedByKeyButtonTapOrTouch) {
  enum class Way { Key, TapButton, TouchButton, TapHorse };
  const struct {
    Way way;
    int horse;
  } cases[] = {{Way::Key, 2}, {Way::Key, 5}, {Way::TapButton, 4}, {Way::TouchButton, 0}, {Way::TapHorse, 3}};
  // Each case has its own run, because a race accepts only the first pick. Horses count from 0 but
  // keys and button names from 1: case 2 presses Alpha3, and its button is "ButtonHorse 3".
  for (const auto& c : cases) {
    RaceRun run;
    Game* game = run.Load();
    run.Frames(2);
    const GameObject& button =
        game->ButtonHorseOff->transform.Find("ButtonHorse " + std::to_string(c.horse + 1))->gameObject();
    switch (c.way) {
      case Way::Key: run.Key(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + c.horse)); break;
      case Way::TapButton: run.Tap(run.ScreenPointOf(button)); break;
      case Way::TouchButton: run.Touch(run.ScreenPointOf(button)); break;
      case Way::TapHorse: run.Tap(run.ScreenPointOf(*run.HorseAt(c.horse)->gameObject)); break;
    }
    EXPECT_TRUE(game->IsStarted) << c.horse;
    EXPECT_EQ(game->playerHorse.get(), run.HorseAt(c.horse)) << c.horse;
  }
}


TEST(HorseRaceScene, ARaceRunsToTheResultsAndHandsThePlayersWinOver) {
  RaceRun run;
  Game* game = run.Load();
  run.Frames(2);
  run.Key(KeyCode::Alpha1);
  Horse* mine = run.HorseAt(0);
  ASSERT_EQ(game->playerHorse.get(), mine);
  std::array<int, 6> placedAt{};
  const int frames = run.RunToResults(&placedAt);
  ASSERT_TRUE(run.CollectShown()) << "no results after " << frames << " frames";
  EXPECT_TRUE(game->IsEnded);
  // The camera stopped at the finish line and follows no more.
  EXPECT_FLOAT_EQ(Camera::Main()->transform.Position().x, GameObject::FindWithTag("FinishLine")->transform.Position().x);
  EXPECT_FALSE(game->CameraFollowerScript->Enabled());
  EXPECT_TRUE(game->youWinText->ActiveSelf());
  EXPECT_FALSE(game->TextOn->ActiveSelf());

  // The results close 3 s after the fifth finisher (or once the player's
  // horse is in, if it runs last).
  std::vector<int> order(placedAt.begin(), placedAt.end());
  std::sort(order.begin(), order.end());
  const int fifth = order[4];
  EXPECT_GE(frames - fifth, 180);
  // With the player among the first five, nothing else holds the results back, so they close after
  // 180 or 181 frames, 3 s at 60 a second. A player running sixth may keep them open longer, so
  // only the lower bound holds then.
  if (mine->Place < 6) {
    EXPECT_LE(frames - fifth, 181);
  }

  const int place = mine->Place;
  ASSERT_GE(place, 1);
  ASSERT_LE(place, 6);
  // 1000 is the stake of a race that is not a bet game, and the false asks for that game's
  // multipliers. Sixth place, for one, has multiplier 1 and gives the 1000 back.
  const float win = 1000.0f * horse_race::CheckMiltiplier(place, false);
  EXPECT_FLOAT_EQ(game->PlayerWins, win);
  EXPECT_FLOAT_EQ(BetScore::coins, win);
  EXPECT_TRUE(run.Logged(horse_race::FormatCoins(win)));
  EXPECT_EQ(game->FinishText[place - 1]->text,
            "<color=lime>" + horse_race::ResultLine(place, mine->Name) + "</color>");
  EXPECT_EQ(game->FinishText[6]->text, horse_race::FormatCoins(win) + " COINS ");
  for (Horse* h : run.Horses()) {
    // The player's line has its own colour and was checked above. A horse not waited for has a
    // place beyond 6, which would index past the result lines.
    if (h == mine || h->Place > 6) continue;
    EXPECT_EQ(game->FinishText[h->Place - 1]->text, horse_race::ResultLine(h->Place, h->Name));
  }
  // Places are 1..6 once each, in the order the horses crossed.
  for (Horse* a : run.Horses())
    for (Horse* b : run.Horses())
      if (a != b && a->Place <= 6 && b->Place <= 6) {
        EXPECT_NE(a->Place, b->Place);
      }

  // Collect (Enter) goes back to the slot machine with the win in the holder.
  run.Key(KeyCode::Return);
  run.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), DefData::mainScene);
}

TEST(HorseRaceScene, TheSameSeedGivesTheSameRaceAsTheSimulation) {
  // Runs one race with the pick on frame pickAfter after the load, then replays it in the
  // simulation. Results come back by value because the run, and every horse in it, is gone when
  // the lambda returns.
  auto race = [](int pickAfter) {
    RaceRun run;
    run.Load();
    // 29 frames and the one inside Key put the pick on frame 30, the same number that pickFrame is
    // given below.
    run.Frames(pickAfter - 1);
    run.Key(KeyCode::Alpha4);
    std::array<int, 6> placedAt{};
    run.RunToResults(&placedAt);
    std::array<int, 6> places{};
    std::vector<Horse*> horses = run.Horses();
    for (size_t i = 0; i < horses.size(); ++i) places[i] = horses[i]->Place;
    horse_race::RaceSetup setup;
    setup.startTime = run.timeAtLoad;
    setup.pickFrame = pickAfter;
    Rng rng = run.rngAtLoad;
    const horse_race::RaceResult sim = horse_race::SimulateRace(rng, setup);
    return std::tuple{places, placedAt, sim};
  };
  const auto [places, placedAt, sim] = race(30);
  const auto [places2, placedAt2, sim2] = race(30);
  EXPECT_EQ(places, places2);
  EXPECT_EQ(placedAt, placedAt2);
  // The simulation replays the scene's race draw for draw. Frames differ by
  // the pick's frame: the runs count from the pick, the simulation from the load.
  ASSERT_TRUE(sim.complete);
  for (int h = 0; h < 6; ++h) {
    if (places[h] > 6) continue;  // not waited for
    EXPECT_EQ(sim.places[h], places[h]) << h;
    // Picked on frame 30, a horse placed 600 frames after the pick must have finishFrame 630 in
    // the simulation.
    EXPECT_EQ(sim.finishFrame[h], placedAt[h] + 30) << h;
  }
  // Another moment of picking makes another race.
  const auto [places3, placedAt3, sim3] = race(100);
  // Both arrays count from their own pick, so picking 70 frames later does not shift them by
  // itself; a difference means the horses ran differently.
  EXPECT_NE(placedAt3, placedAt);
}

TEST(HorseRaceScene, ResultsWaitForThePlayersHorseWhenItRunsLast) {
  RaceRun run;
  run.Load();
  // Find the horse that will come last, then pick it.
  horse_race::RaceSetup setup;
  setup.startTime = run.timeAtLoad;
  setup.pickFrame = 2;
  Rng rng = run.rngAtLoad;
  // The setup is given the frame of the pick but not the horse, which is why the loser can be
  // foreseen before anyone is chosen. The real pick must then land on that frame: one frame plus
  // the one in Key makes 2.
  const horse_race::RaceResult sim = horse_race::SimulateRace(rng, setup);
  int last = 0;
  for (int h = 0; h < 6; ++h)
    if (sim.places[h] == 6) last = h;
  run.Frames(1);
  run.Key(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + last));
  // The simulation numbers horses in scene order, so the prediction is looked up in Horses().
  Horse* mine = run.Horses()[last];
  std::array<int, 6> placedAt{};
  const int frames = run.RunToResults(&placedAt);
  ASSERT_TRUE(run.CollectShown());
  EXPECT_EQ(mine->Place, 6);
  EXPECT_GE(frames, placedAt[last]);
  EXPECT_FLOAT_EQ(BetScore::coins, 1000);
  EXPECT_EQ(run.engine->log().Contains("1000"), true);
}

TEST(HorseRaceScene, ABetGameStakesTheHolderAndPaysNothingBelowThird) {
  // These are statics that the game reads as its stake, so they are set before the scene loads.
  // The expected credits are then 200 instead of the usual 1000.
  BetScore::isBetGame = true;
  BetScore::coins = 200;
  RaceRun run;
  Game* game = run.Load();
  run.Frames(1);
  EXPECT_FLOAT_EQ(Game::PlayerCredits, 200);
  EXPECT_EQ(game->CheckMiltiplier(1), 10);
  EXPECT_EQ(game->CheckMiltiplier(4), 0);
  const GameObject* stake = GameObject::Find("ButtonHorseOff/Stake");
  ASSERT_NE(stake, nullptr);
  EXPECT_EQ(stake->GetComponent<TextLabel>()->text, "STAKE 200 COINS");
}

TEST(HorseRaceScene, TrackTilesAbutAndTheBackgroundCoversTheView) {
  RaceRun run;
  run.Load();
  run.Frames(1);
  auto* track = FindObjectOfType<horse_race::TrackManager>();
  ASSERT_NE(track, nullptr);
  float x = 0;
  // Each tile must start where the widths before it add up to, with the first at 0. Widths of 10
  // would need tiles at 0, 10 and 20; a gap or an overlap shows as a mismatch. The children must
  // therefore be in left-to-right order.
  for (Transform* tile : track->transform.Children()) {
    EXPECT_FLOAT_EQ(tile->localPosition.x, x);
    x += tile->gameObject().GetComponent<SpriteRenderer>()->WorldBounds().Size().x;
  }
  EXPECT_FLOAT_EQ(track->TrackWidth(), x);
  EXPECT_FLOAT_EQ(track->TrackWidth(), horse_race::RaceSetup{}.trackEnd);  // the simulation's track
  EXPECT_GT(track->TrackWidth(), GameObject::FindWithTag("FinishLine")->transform.Position().x);
  const Bounds bg = GameObject::Find("RaceCamera/Background")->GetComponent<SpriteRenderer>()->WorldBounds();
  const Camera* cam = Camera::Main();
  // The orthographic size is half the height of the view, so half the width is that times the
  // aspect ratio: size 5 on a 480 x 800 screen gives 3.
  const float halfW = cam->orthographicSize * run.engine->ScreenSize().x / run.engine->ScreenSize().y;
  // The left edges must coincide, while on the right and in height the background may reach beyond
  // the view.
  EXPECT_NEAR(bg.Min().x, cam->transform.Position().x - halfW, 1e-3f);
  EXPECT_GE(bg.Max().x, cam->transform.Position().x + halfW - 1e-3f);
  EXPECT_GE(bg.Size().y, 2 * cam->orthographicSize - 1e-3f);
}

TEST(HorseRaceScene, FinishBannerCopiesItsTemplateOrSaysPrazna) {
  // Without a Game in the scene the banner logs the word and makes no copies; with one it makes
  // six, although this scene has a single horse.
  for (bool withController : {false, true}) {
    RaceRun run;
    run.engine->scenes().Register("Banner", [withController](Scene&) {
      if (withController) GameObject::Create("Game")->AddComponent<Game>();
      GameObject* h = GameObject::Create("Horse");
      h->AddComponentWith<Horse>([](Horse& horse) {
        horse.Name = "Red Rocket";
        horse.Place = 1;
      });
      auto tmpl = std::make_shared<Template>(Template{"FinishLine", [](GameObject& root) {
        GameObject::Create("Textfinis", &root)->AddComponent<TextLabel>();
      }});
      GameObject::Create("Banner")->AddComponentWith<horse_race::FinishText>(
          [&](horse_race::FinishText& f) { f.prefabsFinisText = tmpl; });
    });
    ASSERT_TRUE(run.engine->LoadSceneNow("Banner"));
    run.Frames(1);
    GameObject* banner = GameObject::Find("Banner");
    EXPECT_EQ(run.Logged("Prazna"), !withController);
    EXPECT_EQ(banner->transform.ChildCount(), withController ? 6 : 0);
    if (withController) {
      // Place and name are joined with no space between them.
      EXPECT_EQ(banner->transform.GetChild(5)->Find("Textfinis")->gameObject().GetComponent<TextLabel>()->text,
                "1stRed Rocket");
    }
  }
}

TEST(HorseRaceScene, TheFanfarePlaysAndTheHoovesStopAsThePlayersHorseFinishes) {
  RaceRun run;
  Game* game = run.Load();
  run.Frames(1);
  run.Key(KeyCode::Alpha6);
  Horse* mine = run.HorseAt(5);
  EXPECT_TRUE(game->HorsesNoiseAudio->IsPlaying());
  EXPECT_TRUE(game->HorsesNoiseAudio->loop);
  int n = 0;
  // The fanfare is checked before each step, so it may first sound on the very frame that places
  // the horse. The count bounds the wait, and the assertion after the loop tells a finish from
  // running out of frames.
  while (mine->Place == horse_race::kNotPlaced && n++ < 60 * 60) {
    EXPECT_FALSE(game->EndRaceAudio->IsPlaying());
    run.Frames(1);
  }
  ASSERT_NE(mine->Place, horse_race::kNotPlaced);
  EXPECT_TRUE(game->EndRaceAudio->IsPlaying());
  EXPECT_FALSE(game->HorsesNoiseAudio->IsPlaying());
}

TEST(HorseRaceScene, FromTheBonusRotationThroughTheRaceAndBackIntoTheBalance) {
  SlotRun slot;
  TestSlots* machine = slot.Load();
  ASSERT_NE(machine, nullptr);
  UserData* profile = slot.profile;
  profile->bonusGame = 4;  // the horse race is next in the rotation
  // Read before the bonus starts, so the last balance check covers the whole round trip.
  const float before = profile->coins;
  machine->tempBonusState = 3;  // as three chests on a line
  machine->CallBonus();
  // Long enough for the bonus call to bring up the race scene, which does not have to happen at
  // once.
  slot.Seconds(4.2f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), kHorseRaceScene);
  EXPECT_TRUE(profile->isHorceRace);
  Game* game = FindObjectOfType<Game>();
  ASSERT_NE(game, nullptr);
  slot.Frames(1);
  EXPECT_FLOAT_EQ(Game::PlayerCredits, 1000);  // not a bet game
  slot.Key(KeyCode::Alpha2);
  ASSERT_EQ(game->playerHorse.get(), game->HorsesInfo[1].HorseScripts.get());
  for (int n = 0; n < 60 * 60 && !game->buttoncollect->ActiveInHierarchy(); ++n) slot.Frames(1);
  ASSERT_TRUE(game->buttoncollect->ActiveInHierarchy());
  // Kept before collecting, to compare with what the profile and the machine show afterwards.
  const float win = BetScore::coins;
  EXPECT_FLOAT_EQ(win, 1000.0f * horse_race::CheckMiltiplier(game->playerHorse->Place, false));
  // Collect with a tap, as a player would.
  const Vec3 s = Camera::Main()->WorldToScreenPoint(game->buttoncollect->transform.Position());
  slot.Tap({s.x, slot.engine->ScreenSize().y - s.y});
  slot.Frames(2);
  ASSERT_EQ(SceneManager::ActiveSceneName(), DefData::mainScene);
  // The first machine went with its scene, so the new one has to be looked up. The profile must be
  // the same object as before, or the win would be added to another balance.
  machine = FindObjectOfType<TestSlots>();
  EXPECT_EQ(FindUserData(), profile);
  EXPECT_FLOAT_EQ(profile->coins, before + win);
  EXPECT_FLOAT_EQ(machine->TotalPayout(), win);
  EXPECT_FALSE(profile->isHorceRace || profile->inBonusGame);
}

}  // namespace
}  // namespace zen::test
