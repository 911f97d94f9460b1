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

// Every sound is music or an effect; each group has its own volume, so a
// player can quiet the tunes and keep the clicks, or the other way round.
enum class AudioGroup { Effects, Music };

// The volumes a device mixes with: the master volume times the group's.
struct AudioMix {
  AudioMix(float masterVolume = 1) : master(masterVolume) {}
  float master = 1;
  float effects = 1;
  float music = 1;
  float Of(AudioGroup g) const { return master * (g == AudioGroup::Music ? music : effects); }
};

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
  AudioGroup group = AudioGroup::Effects;

  void Play();              // (re)starts `clip` from the beginning
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  void Stop();              // this source's voices, one-shots included
  bool IsPlaying() const;   // any voice of this source still sounding
  float Time() const;       // play position of `clip` in seconds

 protected:
  void OnAttached() override;
  void OnActiveChanged(bool active) override;
};

// Global pause, master volume and group volumes of everything that plays.
// Volumes are kept within 0..1; a value that is not a number leaves the
// volume as it was.
class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool Paused();
  static void SetVolume(float v);
  static float Volume();
  static void SetGroupVolume(AudioGroup group, float v);
  static float GroupVolume(AudioGroup group);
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
  virtual void Render(const std::vector<AudioVoice>& voices, float dt, const AudioMix& mix) = 0;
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
  AudioMix mix;

 private:
  std::vector<AudioVoice> voices_;
  std::unique_ptr<AudioDevice> device_;
  uint64_t nextId_ = 1;
};

// The audio system of `engine`, added to it the first time it is asked for.
AudioSystem& EngineAudio(Engine& engine);

}  // namespace zen
