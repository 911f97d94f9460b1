// The SDL2 audio device: every frame the game's voices are mixed for
// exactly the frame's game time and queued, so sound stays locked to game
// time (a paused game queues nothing and falls silent).
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/audio/audio.h"

namespace zen {

// Adds [position, position + frames / rate) of every voice into `out`
// (interleaved, `channels` per frame): linear resampling, the source's
// volume and mute, the voice's scale, the master volume and the volume of
// the source's group, looping clips wrapped. `out` must hold frames *
// channels values.
void MixVoices(const std::vector<AudioVoice>& voices, const AudioMix& mix, int rate, int channels, int frames,
               float* out);

// How many output frames a game step of dt seconds covers; the fraction is
// carried so that no drift builds up over a long run.
class FrameCounter {
 public:
  explicit FrameCounter(int rate) : rate_(rate) {}
  int Take(double dt);

 private:
  int rate_;
  double carry_ = 0;
};

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output; Ok() is false (logged) when there is none.
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  bool Ok() const { return device_ != 0; }
  void Render(const std::vector<AudioVoice>& voices, float dt, const AudioMix& mix) override;
  int Rate() const { return rate_; }

 private:
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  int channels_ = 2;
  FrameCounter frames_{44100};
  std::vector<float> buffer_;
};

}  // namespace zen
