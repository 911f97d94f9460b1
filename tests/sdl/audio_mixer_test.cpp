// The SDL device's mixer: what a frame of game time becomes in samples.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/sdl/audio_device.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Builds voices by hand, passes them to MixVoices with a zeroed buffer and compares the floats
// that come back with values worked out from the ramp clip. The fixture's source supplies volume,
// mute, group and loop, while the voice supplies clip, position in seconds, scale and the one-shot
// flag, so a test sets the source before it mixes. FrameCounter is tested by itself at the end: it
// turns elapsed seconds into whole frames.
constexpr int kRate = 1000;  // one sample a millisecond keeps the numbers readable

// A mono clip whose sample i is i / 1000: a position reads as its value.
AudioClipPtr Ramp(int n) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = kRate;
  for (int i = 0; i < n; ++i) c->samples.push_back(i / 1000.0f);
  return c;
}

struct MixerTest : ::testing::Test {
  Engine engine{QuietOptions()};
  // Members are initialised in declaration order, so the engine is up before the speaker is
  // created.
  AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  // The buffer holds frames * channels floats, one frame after another with its channels side by
  // side.
  std::vector<float> Mix(const AudioVoice& v, int frames, int channels = 1, float master = 1) {
    std::vector<float> out(static_cast<size_t>(frames) * channels, 0.0f);
    MixVoices({v}, master, kRate, channels, frames, out.data());
    return out;
  }
  AudioVoice Voice(AudioClipPtr clip, double position, bool oneShot = false) {
    return {Ref<AudioSource>(source), std::move(clip), position, 1, oneShot, 1};
  }
};

TEST_F(MixerTest, PlaysTheSamplesFromTheVoicePosition) {
  // 0.010 s at 1000 Hz is sample 10, so the four frames read samples 10 to 13.
  auto out = Mix(Voice(Ramp(100), 0.010), 4);
  ASSERT_EQ(out.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], (10 + i) / 1000.0f, 1e-5f);
}

TEST_F(MixerTest, VolumesMultiplyAndMuteSilences) {
  struct Case {
    float volume, scale, master;
    bool mute;
    AudioGroup group;
    float effects, music;
    float factor;
  } cases[] = {{1, 1, 1, false, AudioGroup::Effects, 1, 1, 1},
               {0.5f, 1, 1, false, AudioGroup::Effects, 1, 1, 0.5f},
               {0.5f, 0.5f, 1, false, AudioGroup::Effects, 1, 1, 0.25f},
               {1, 1, 0.2f, false, AudioGroup::Effects, 1, 1, 0.2f},
               {1, 1, 1, true, AudioGroup::Effects, 1, 1, 0},
               // A group's volume applies to its own sounds only.
               {1, 1, 1, false, AudioGroup::Effects, 0.4f, 0, 0.4f},
               {1, 1, 1, false, AudioGroup::Music, 0.4f, 0, 0},
               {0.5f, 1, 0.5f, false, AudioGroup::Music, 0, 0.8f, 0.2f}};
  for (const Case& c : cases) {
    source->volume = c.volume;
    source->mute = c.mute;
    source->group = c.group;
    AudioVoice v = Voice(Ramp(100), 0.050);
    v.volumeScale = c.scale;
    AudioMix mix(c.master);
    mix.effects = c.effects;
    mix.music = c.music;
    std::vector<float> out(1, 0.0f);
    MixVoices({v}, mix, kRate, 1, 1, out.data());
    // The clip gives 0.050 at this position. In the last row 0.5 volume * 0.5 master * 0.8 music
    // makes 0.2, so 0.010 is expected; the effects volume of 0 plays no part.
    EXPECT_NEAR(out[0], 0.050f * c.factor, 1e-5f)
        << c.volume << " " << c.scale << " " << c.master << " group " << static_cast<int>(c.group);
  }
}

TEST_F(MixerTest, LoopingClipWrapsAndAPlainOneEndsInSilence) {
  auto clip = Ramp(10);  // 10 ms
  source->loop = true;
  auto looped = Mix(Voice(clip, 0.008), 5);
  const float want[] = {0.008f, 0.009f, 0.000f, 0.001f, 0.002f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(looped[i], want[i], 1e-5f) << i;

  source->loop = false;
  auto ended = Mix(Voice(clip, 0.008), 5);
  EXPECT_NEAR(ended[1], 0.009f, 1e-5f);
  // Frame 2 would be sample 10, one past the end. Frame 4 tells more: a clip that wrapped would
  // give 0.002 there.
  EXPECT_EQ(ended[2], 0.0f);
  EXPECT_EQ(ended[4], 0.0f);
  // One-shots never loop, even on a looping source.
  source->loop = true;
  auto shot = Mix(Voice(clip, 0.008, true), 5);
  // Frame 3 is checked because a wrapped clip would give 0.001 here, while at frame 2 it would
  // read sample 0, which is silent too.
  EXPECT_EQ(shot[3], 0.0f);
}

TEST_F(MixerTest, MonoGoesToBothChannelsAndVoicesAdd) {
  std::vector<float> out(4, 0.0f);
  MixVoices({Voice(Ramp(100), 0.020), Voice(Ramp(100), 0.030)}, 1, kRate, 2, 2, out.data());
  EXPECT_NEAR(out[0], 0.050f, 1e-5f);
  EXPECT_NEAR(out[1], 0.050f, 1e-5f);
  // Index 2 is the second frame's left channel: 0.021 + 0.031.
  EXPECT_NEAR(out[2], 0.052f, 1e-5f);
}

TEST_F(MixerTest, ClipsAtOtherRatesAreResampled) {
  auto clip = Ramp(100);
  clip->sampleRate = 500;  // half the output rate: every sample lasts two output frames
  auto out = Mix(Voice(clip, 0.010), 3);  // clip sample 5
  EXPECT_NEAR(out[0], 0.0050f, 1e-5f);
  // Each output frame moves half a clip sample, so this one falls between samples 5 and 6 and has
  // to be blended; picking the nearest would give 0.005 or 0.006.
  EXPECT_NEAR(out[1], 0.0055f, 1e-5f);
  EXPECT_NEAR(out[2], 0.0060f, 1e-5f);
}

TEST(FrameCounter, StepsOfASixtiethAddUpWithoutDrift) {
  FrameCounter c(44100);
  int64_t total = 0;
  for (int i = 0; i < 60 * 60; ++i) total += c.Take(1.0f / 60.0f);  // a minute of frames
  // Each step is worth 735 frames, 2,646,000 in all. The float 1/60 is not exact, hence the
  // tolerance of two frames.
  EXPECT_NEAR(static_cast<double>(total), 60.0 * 44100, 2);
  FrameCounter d(44100);
  EXPECT_EQ(d.Take(0), 0);
  EXPECT_EQ(d.Take(-1), 0);
}

}  // namespace
}  // namespace zen::test
