// Sound: clips of PCM samples, sources that play them, and the audio system
// that keeps every voice's play position in game time. A device (the SDL2
// mixer in a window, nothing when headless) turns the voices into sound;
// without one the timing is exactly the same, so "is playing" behaves alike
// in tests and in the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace zen {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;            // 1 mono, 2 interleaved stereo
  std::vector<float> samples;  // -1..1

  float Length() const {
    return sampleRate > 0 && channels > 0 ? static_cast<float>(samples.size() / channels) / sampleRate : 0;
  }
  // Silence of the given length (tests, placeholders).
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int sampleRate = 44100);
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float spatialBlend = 0;  // 0: plain 2D sound

  void Play();              // (re)starts `clip` from the beginning
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  void Stop();              // this source's voices, one-shots included
  bool IsPlaying() const;   // any voice of this source still sounding
  float Time() const;       // play position of `clip` in seconds

 protected:
  void OnAttached() override;
  void OnActiveChanged(bool active) override;
};

// Global pause and master volume of everything that plays.
class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool Paused();
  static void SetVolume(float v);
  static float Volume();
};

struct AudioVoice {
  Ref<AudioSource> source;
  AudioClipPtr clip;
  double position = 0;  // seconds
  float volumeScale = 1;
  bool oneShot = false;
  uint64_t id = 0;      // stable, so a device can keep its own cursor per voice
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Called once a frame before the voices advance by dt seconds: the device
  // plays [position, position + dt) of every voice.
  virtual void Render(const std::vector<AudioVoice>& voices, float dt, float masterVolume) = 0;
};

// The engine's audio, a module added on first use (see EngineAudio).
class AudioSystem : public EngineModule {
 public:
  void AfterDestroys(float dt) override { Advance(dt); }
  void Start(AudioSource& s, const AudioClipPtr& clip, float volumeScale, bool oneShot);
  void Stop(const AudioSource& s);
  bool IsPlaying(const AudioSource& s) const;
  float PositionOf(const AudioSource& s) const;
  void Advance(float dt);
  void SetDevice(std::unique_ptr<AudioDevice> d) { device_ = std::move(d); }
  AudioDevice* Device() const { return device_.get(); }
  const std::vector<AudioVoice>& Voices() const { return voices_; }

  bool paused = false;
  float masterVolume = 1;

 private:
  std::vector<AudioVoice> voices_;
  std::unique_ptr<AudioDevice> device_;
  uint64_t nextId_ = 1;
};

// The audio system of `engine`, added to it the first time it is asked for.
AudioSystem& EngineAudio(Engine& engine);

}  // namespace zen
