// Audio timing without a device: play, loop, pause, one-shots.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

TEST(Audio, AClipPlaysForItsLengthInGameTimeWithoutADevice) {
  Engine engine(QuietOptions());
  auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
  src->clip = AudioClip::Silent("half", 0.5f);
  src->Play();
  for (int i = 0; i < 24; ++i) engine.Step();  // 0.4 s
  EXPECT_TRUE(src->IsPlaying());
  for (int i = 0; i < 12; ++i) engine.Step();  // 0.6 s
  EXPECT_FALSE(src->IsPlaying());
  src->loop = true;
  src->Play();
  for (int i = 0; i < 60; ++i) engine.Step();
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_NEAR(src->Time(), 0.0f, 1e-3);  // wrapped twice
  AudioListener::SetPause(true);
  src->loop = false;
  for (int i = 0; i < 60; ++i) engine.Step();
  EXPECT_TRUE(src->IsPlaying());  // time stands still while paused
  AudioListener::SetPause(false);
  src->PlayOneShot(AudioClip::Silent("blip", 0.1f));
  src->Stop();
  EXPECT_FALSE(src->IsPlaying());
}

}  // namespace
}  // namespace zen::test
