// The dice game in its scene: the throw, the release timing, real dice
// coming to rest and being read, throws that are bounded in time, the
// resources the roller loads, and the hand-over to the slot machine.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sdl/offscreen.h"
#include "game/minigames/dice/app_demo.h"
#include "game/minigames/dice/dice.h"
#include "game/minigames/dice/dice_scene.h"
#include "game/slots/coins_in_flight.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

constexpr float kWinPanelTop = dice::kWinPanel.y;

class DiceGame : public ::testing::Test {
 protected:
  void SetUp() override {
    Dice::ResetRun();
    ASSERT_TRUE(run.engine->LoadSceneNow(kDiceScene));
    run.Frames(1);
    app = FindObjectOfType<AppDemo>();
    roller = FindObjectOfType<Dice>();
    ASSERT_TRUE(app && roller);
  }
  void TearDown() override { Dice::ResetRun(); }

  void Tap(Vec2 p) {
    run.engine->input().Push({InputEvent::Type::PointerDown, p});
    run.engine->input().Push({InputEvent::Type::PointerUp, p});
    run.Frames(1);
  }
  // Frames until the throw has settled, or -1 after `limit` frames.
  int UntilSettled(int limit) {
    for (int i = 1; i <= limit; ++i) {
      run.Frames(1);
      if (app && app->Settled()) return i;
    }
    return -1;
  }
  std::vector<int> Faces() const {
    std::vector<int> v;
    for (const RollingDiePtr& d : Dice::allDice) v.push_back(d->value());
    return v;
  }

  GameRun run;
  Ref<AppDemo> app;
  Ref<Dice> roller;
};

TEST_F(DiceGame, OpensWithGravityOfSixtyAndWaitsForATap) {
  EXPECT_EQ(Physics::Gravity(), Vec3(0, -60, 0));
  EXPECT_FALSE(Dice::rolling);  // the first step found nothing to throw
  EXPECT_EQ(app->GameAreaRect, Rect(30, 30, 420, 740));
  // A tap outside the game area only hides the hint.
  Tap({10, 400});
  EXPECT_FALSE(app->diceRolledFlag);
  EXPECT_FALSE(app->TapHereText->ActiveSelf());
  // Escape before a throw does not leave: the visit's throw is still due.
  run.engine->input().Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Escape});
  run.Frames(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), kDiceScene);
}

TEST_F(DiceGame, DiceAreReleasedAQuarterSecondApartAtTheEarliest) {
  // Frame times whose sums are exact: the interval must be exceeded, so a
  // die waits for the frame after the one that reaches 0.25 s.
  struct Case {
    float dt;
    int frames;  // from one release (or the throw) to the next
  } cases[] = {{1.0f / 64, 17}, {1.0f / 16, 5}, {0.125f, 3}, {0.3f, 1}};
  for (const Case& c : cases) {
    Dice::ResetRun();
    ASSERT_TRUE(run.engine->LoadSceneNow(kDiceScene));
    run.engine->Step(c.dt);
    app = FindObjectOfType<AppDemo>();
    Tap({240, 400});
    ASSERT_TRUE(app->diceRolledFlag);
    ASSERT_EQ(Dice::allDice.size(), 2u);
    ASSERT_EQ(Dice::rollQueue.size(), 2u);
    for (const RollingDiePtr& d : Dice::allDice) EXPECT_FALSE(d->gameObject->ActiveSelf());
    std::vector<int> released;
    for (int frame = 1; frame <= 40 && released.size() < 2; ++frame) {
      run.engine->Step(c.dt);
      for (size_t i = released.size(); i < 2; ++i)
        if (Dice::allDice[i]->gameObject->ActiveSelf()) released.push_back(frame);
    }
    ASSERT_EQ(released.size(), 2u) << c.dt;
    // The first die may go a frame sooner: the roller's clock keeps what
    // its idle steps counted before the throw.
    EXPECT_LE(released[0], c.frames) << c.dt;
    EXPECT_EQ(released[1] - released[0], c.frames) << c.dt;
  }
}

TEST_F(DiceGame, ThrowsSettleInBoundedTimeAndReadTwoFaces) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Dice::ResetRun();
    ASSERT_TRUE(run.engine->LoadSceneNow(kDiceScene));
    Random::InitState(seed);
    run.Frames(1);
    app = FindObjectOfType<AppDemo>();
    Tap({240, 400});
    const int frames = UntilSettled(60 * 12);
    ASSERT_GT(frames, 0) << "seed " << seed;
    const std::vector<int> faces = Faces();
    ASSERT_EQ(faces.size(), 2u);
    for (int f : faces) {
      EXPECT_GE(f, 1) << "seed " << seed;
      EXPECT_LE(f, 6) << "seed " << seed;
    }
    EXPECT_EQ(Dice::Value(""), 1000 * (faces[0] + faces[1]));
    EXPECT_EQ(Dice::Value("d6"), Dice::Value(""));
    EXPECT_EQ(Dice::Value("d10"), 0);
    // The win shows, the start title is gone.
    run.Frames(1);
    EXPECT_TRUE(app->endText->ActiveSelf());
    EXPECT_FALSE(app->startText->ActiveSelf());
    EXPECT_EQ(app->scoreText->text, std::to_string(Dice::Value("")));
  }
}

TEST_F(DiceGame, TheThrowTheKnocksAndTheWinAreHeard) {
  Tap({240, 400});
  EXPECT_TRUE(app->RollAudio->IsPlaying());
  bool knocked = false;
  for (int i = 0; i < 60 * 12 && !app->Settled(); ++i) {
    run.Frames(1);
    for (const RollingDiePtr& d : Dice::allDice)
      if (auto* a = d->gameObject->GetComponent<AudioSource>(); a && a->IsPlaying()) knocked = true;
  }
  ASSERT_TRUE(app->Settled());
  EXPECT_TRUE(knocked);
  run.Frames(1);
  EXPECT_TRUE(app->WinAudio->IsPlaying());
  EXPECT_FALSE(app->canPlayWinAudio);
}

TEST_F(DiceGame, ADiePushedOffTheTableIsThrownAgain) {
  Tap({240, 400});
  run.Frames(40);  // both thrown
  ASSERT_EQ(Dice::rollingDice.size(), 2u);
  GameObject* die = Dice::allDice[0]->gameObject.get();
  die->transform.SetPosition({60, -30, 0});
  run.Frames(1);
  EXPECT_TRUE(run.Logged("Die d6 left the table; thrown again"));
  EXPECT_EQ(Dice::allDice[0]->rethrows, 1);
  ASSERT_GT(UntilSettled(60 * 20), 0);
  for (int f : Faces()) EXPECT_GE(f, 1);
  EXPECT_LE(std::fabs(die->transform.Position().x), dice::kTableHalf.x);
}

TEST_F(DiceGame, ADieThatNeverRestsIsLaidFlatSoTheThrowEnds) {
  roller->maxRollSeconds = 0.5f;
  roller->maxRethrows = 1;
  Tap({240, 400});
  // Keep the first die spinning for ever, as a die that never finds rest.
  GameObject* die = Dice::allDice[0]->gameObject.get();
  int frames = 0;
  for (; frames < 60 * 10 && !app->Settled(); ++frames) {
    if (auto* rb = die->GetComponent<Rigidbody>(); rb && !rb->isKinematic) rb->angularVelocity = {0, 20, 0};
    run.Frames(1);
  }
  ASSERT_TRUE(app->Settled());
  EXPECT_TRUE(run.Logged("Die d6 was still rolling; thrown again"));
  EXPECT_TRUE(run.Logged("Die d6 did not come to rest; laid flat"));
  const int face = Dice::allDice[0]->value();
  EXPECT_GE(face, 1);
  EXPECT_LE(face, 6);
  // Laid flat on the felt, the face read is the one on top.
  const Vec3 up = die->transform.Rotation().Inverse() * Vec3::Up();
  EXPECT_NEAR(Dot(up, dice::D6HitVector(face)), 1, 1e-3f);
  EXPECT_NEAR(die->transform.Position().y, 1.5f, 1e-3f);
}

TEST_F(DiceGame, CollectHandsTheWinToTheSlotMachine) {
  MemoryScore::coins = 0;
  Tap({240, 400});
  ASSERT_GT(UntilSettled(60 * 12), 0);
  const int total = Dice::Value("");
  run.Frames(2);  // the collect button is drawn and known to the GUI
  Tap(dice::kCollectButton.center());
  run.Frames(2);
  EXPECT_EQ(MemoryScore::coins, static_cast<float>(total));
  EXPECT_EQ(Physics::Gravity(), Physics::kDefaultGravity);
  EXPECT_EQ(SceneManager::ActiveSceneName(), DefData::mainScene);
}

TEST_F(DiceGame, TheWinIsKeptAsSoonAsTheDiceRest) {
  // As the slot machine leaves for the dice: the holder's carrier is open
  // with nothing in it.
  MemoryScore::coins = 0;
  in_flight::Set(in_flight::kMemoryScore, 0);
  in_flight::Commit();
  Tap({240, 400});
  ASSERT_GT(UntilSettled(60 * 12), 0);
  const float total = static_cast<float>(Dice::Value(""));
  // Not collected yet, and still the win is kept with the balance.
  EXPECT_EQ(SceneManager::ActiveSceneName(), kDiceScene);
  EXPECT_EQ(MemoryScore::coins, total);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(std::string(in_flight::kMemoryScore), -1), total);
}

TEST_F(DiceGame, EnterCollectsOnceSettled) {
  run.engine->input().Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Space});
  run.Frames(1);
  ASSERT_TRUE(app->diceRolledFlag);
  ASSERT_GT(UntilSettled(60 * 12), 0);
  const int total = Dice::Value("");
  run.engine->input().Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Return});
  run.Frames(2);
  EXPECT_EQ(MemoryScore::coins, static_cast<float>(total));
  EXPECT_EQ(SceneManager::ActiveSceneName(), DefData::mainScene);
}

TEST_F(DiceGame, TheWinArrivesInThePlayersCoinsBackOnTheSlotMachine) {
  UserData* profile = run.MakeProfile();
  ASSERT_NE(profile, nullptr);
  run.Frames(1);
  const float before = profile->coins;
  // As the slot machine leaves for the dice.
  MemoryScore::coins = 0;
  profile->isMemoryScene = true;
  Dice::ResetRun();
  ASSERT_TRUE(run.engine->LoadSceneNow(kDiceScene));
  run.Frames(1);
  app = FindObjectOfType<AppDemo>();
  Tap({240, 400});
  ASSERT_GT(UntilSettled(60 * 12), 0);
  const int total = Dice::Value("");
  run.engine->input().Push({InputEvent::Type::KeyDown, {}, 0, KeyCode::Return});
  run.Frames(2);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  run.Frames(60 * 10);
  EXPECT_FLOAT_EQ(profile->coins, before + static_cast<float>(total));
  EXPECT_FALSE(profile->isMemoryScene);
}

TEST_F(DiceGame, PreviousVisitsDiceAreNotPaidAgain) {
  Tap({240, 400});
  ASSERT_GT(UntilSettled(60 * 12), 0);
  // The next visit: the roller still lists the old dice until the next throw.
  ASSERT_TRUE(run.engine->LoadSceneNow(kDiceScene));
  run.Frames(1);
  app = FindObjectOfType<AppDemo>();
  EXPECT_EQ(Dice::allDice.size(), 2u);
  MemoryScore::coins = 0;
  app->Back();
  EXPECT_EQ(MemoryScore::coins, 0);
}

TEST_F(DiceGame, RollerReportsMissingTemplatesAndFindsMaterials) {
  Dice::Roll("2d8", "", {0, 9, -13}, {0, -50, 50});
  EXPECT_TRUE(run.Logged("Prefab d8 not found!"));
  EXPECT_TRUE(Dice::allDice.empty());
  EXPECT_TRUE(Dice::rolling);
  run.Frames(1);
  EXPECT_FALSE(Dice::rolling);
  Dice::Roll("no dice", "", {}, {});
  EXPECT_TRUE(Dice::rollQueue.empty());

  // "d6-red-dots" lives in the die type's folder; a second look-up is the cache's.
  MaterialPtr red = Dice::material("d6-red-dots");
  ASSERT_TRUE(red);
  EXPECT_EQ(red, Resources::Load<Material>("Materials/d6/d6-red-dots"));
  EXPECT_EQ(Dice::material("d6-red-dots"), red);
  EXPECT_EQ(Dice::matNames.size(), 1u);
  EXPECT_FALSE(Dice::material("d6-green-stripes"));
  EXPECT_EQ(Dice::matNames.size(), 1u);
  // A die made with a material wears it; without one, its template's.
  GameObject* die = Dice::prefab("d6", {1, 2, 3}, {}, {3, 3, 3}, "d6-red-dots");
  ASSERT_TRUE(die);
  EXPECT_EQ(die->GetComponent<MeshRenderer>()->MaterialFor(0), red);
  EXPECT_EQ(die->transform.Position(), Vec3(1, 2, 3));
  EXPECT_EQ(die->transform.localScale, Vec3(3, 3, 3));
  GameObject* plain = Dice::prefab("d6", {}, {}, {3, 3, 3}, "d6-missing");
  EXPECT_NE(plain->GetComponent<MeshRenderer>()->MaterialFor(0), red);
}

TEST_F(DiceGame, ATenSidedDieRestsAndReadsItsTopFace) {
  Dice::Clear();
  Random::InitState(7);
  Dice::Roll("d10", "d10-white", {0, 9, -13}, {0, -60, 80});
  ASSERT_EQ(Dice::allDice.size(), 1u);
  for (int frames = 0; frames < 60 * 12 && Dice::rolling; ++frames) run.Frames(1);
  ASSERT_FALSE(Dice::rolling);
  const int face = Dice::allDice[0]->value();
  EXPECT_GE(face, 1);
  EXPECT_LE(face, 10);
  EXPECT_EQ(Dice::Value("d10"), 1000 * face);
}

TEST_F(DiceGame, SettledTableShowsTheDiceOnTheFelt) {
  HeadlessBackend backend;
  OffscreenRenderer offscreen{backend.Fonts()};
  ASSERT_TRUE(offscreen.Render(*run.engine));
  // The middle of the table is green felt, the room around it dark violet.
  const Color felt = offscreen.MeanColor({200, 300, 80, 40});
  EXPECT_GT(felt.g, felt.r + 0.15f);
  EXPECT_GT(felt.g, felt.b + 0.1f);
  Tap({240, 400});
  ASSERT_GT(UntilSettled(60 * 12), 0);
  ASSERT_TRUE(offscreen.Render(*run.engine));
  // Each die shows on screen as a bright, pale square where it rests (those
  // above the win panel, which covers the near end of the table).
  const Camera* cam = Camera::Main();
  int seen = 0;
  for (const RollingDiePtr& d : Dice::allDice) {
    const Vec3 s = cam->WorldToScreenPoint(d->gameObject->transform.Position());
    if (800 - s.y > kWinPanelTop - 20) continue;
    ++seen;
    const Color c = offscreen.MeanColor({s.x - 6, 800 - s.y - 6, 12, 12});
    EXPECT_GT(c.r, felt.r + 0.4f) << "die at " << s;
    EXPECT_GT(c.r, c.g - 0.05f) << "die at " << s;
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace zen::test
