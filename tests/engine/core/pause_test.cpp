// A paused application stands still: frames of a paused run move no game
// time, no behaviour, routine or sound; an input script still runs and can
// resume it, and everything then goes on from where it stood.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/run/script.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

class Ticker : public Behaviour {
 public:
  int updates = 0;
  int* counter = nullptr;  // outlives the object (a quit destroys it)
  bool waited = false;
  void Update() override {
    ++updates;
    if (counter) ++*counter;
  }
  Routine WaitASecond() {
    co_await Seconds(1);
    waited = true;
  }
};

TEST(Pause, NothingOfTheGameMovesWhilePausedAndAllGoesOnAfter) {
  Engine engine(QuietOptions());
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  auto* sound = GameObject::Create("s")->AddComponent<AudioSource>();
  sound->clip = AudioClip::Silent("one second", 1.0f);
  sound->Play();
  t->StartRoutine(t->WaitASecond());
  for (int i = 0; i < 30; ++i) engine.Step();  // half a second
  const double now = Time::Now();
  const float played = sound->Time();
  const int updates = t->updates;

  engine.Pause(true);
  for (int i = 0; i < 600; ++i) engine.Step();  // ten seconds away
  EXPECT_EQ(Time::Now(), now);
  EXPECT_EQ(t->updates, updates);
  EXPECT_FALSE(t->waited);
  EXPECT_EQ(sound->Time(), played);
  EXPECT_NEAR(engine.time().runTime, now + 10, 1e-6);

  engine.Pause(false);
  for (int i = 0; i < 29; ++i) engine.Step();
  EXPECT_FALSE(t->waited);  // the wait needs its full second of play
  EXPECT_TRUE(sound->IsPlaying());
  for (int i = 0; i < 2; ++i) engine.Step();
  EXPECT_TRUE(t->waited);
  EXPECT_EQ(t->updates, updates + 31);
}

TEST(Pause, AScriptPausesAndResumesTheRunAndCountsThePausedStretch) {
  Engine engine(QuietOptions());
  int updates = 0;
  GameObject::Create("t")->AddComponent<Ticker>()->counter = &updates;
  auto steps = std::get<std::vector<ScriptStep>>(ParseScript("at 1 pause\nat 3 resume\nat 4 quit\n"));
  auto* player = engine.AddModule(std::make_unique<ScriptPlayer>(engine, steps, nullptr));
  for (int i = 0; i < 10 * 60 && !engine.HasQuit(); ++i) engine.Step();
  EXPECT_TRUE(engine.HasQuit());
  EXPECT_TRUE(player->Finished());
  EXPECT_NEAR(engine.time().runTime, 4, 1e-3);
  EXPECT_NEAR(Time::Now(), 2, 2.0 / 60);  // two of the four seconds were paused
  EXPECT_NEAR(updates, 2 * 60, 2);
}

}  // namespace
}  // namespace zen::test
