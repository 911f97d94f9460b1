/*
 * Keeps one list of voices for the whole engine and moves their positions on once a frame. Sources
 * hold no playback state: they start, stop and query voices through the AudioSystem, which matches
 * them by the source's address. The listener's static calls change the pause flag and volumes of
 * that same system. Advance hands the voices to the device first, then moves, ends or wraps them.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace zen {

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int sampleRate) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->sampleRate = sampleRate;
  // Half a second at 44100 gives 22050 samples; a fraction of a sample is dropped.
  c->samples.assign(static_cast<size_t>(seconds * sampleRate), 0.0f);
  return c;
}

AudioSystem& EngineAudio(Engine& engine) {
  if (AudioSystem* a = engine.GetModule<AudioSystem>()) return *a;
  return *engine.AddModule(std::make_unique<AudioSystem>());
}

namespace {
AudioSystem& Sys() { return EngineAudio(Engine::Get()); }
}  // namespace

AudioSource::~AudioSource() {
  // A source can outlive the engine, so this asks for the current one and does nothing when there
  // is none.
  if (Engine* e = Engine::Current()) EngineAudio(*e).Stop(*this);
}

void AudioSource::OnAttached() {
  // The flag and the clip are read at this moment; setting them later starts nothing.
  if (playOnAwake && gameObject->ActiveInHierarchy()) Play();
}

void AudioSource::OnActiveChanged(bool active) {
  // Becoming active again does not resume the stopped voices.
  if (!active) Stop();
}

void AudioSource::Play() {
  if (!clip) return;
  Sys().Start(*this, clip, 1, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  Sys().Start(*this, oneShot, volumeScale, true);
}

void AudioSource::Stop() {
  if (Engine* e = Engine::Current()) EngineAudio(*e).Stop(*this);
}

bool AudioSource::IsPlaying() const { return Sys().IsPlaying(*this); }
float AudioSource::Time() const { return Sys().PositionOf(*this); }

void AudioListener::SetPause(bool p) { Sys().paused = p; }
bool AudioListener::Paused() { return Sys().paused; }
namespace {
void SetClamped(float& to, float v) {
  // The comparison fails only for NaN, which clamp would let through. Otherwise 1.7 becomes 1 and
  // -0.2 becomes 0.
  if (v == v) to = std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void AudioListener::SetVolume(float v) { SetClamped(Sys().mix.master, v); }
float AudioListener::Volume() { return Sys().mix.master; }
void AudioListener::SetGroupVolume(AudioGroup g, float v) {
  AudioMix& m = Sys().mix;
  SetClamped(g == AudioGroup::Music ? m.music : m.effects, v);
}
float AudioListener::GroupVolume(AudioGroup g) {
  const AudioMix& m = Sys().mix;
  return g == AudioGroup::Music ? m.music : m.effects;
}

// A source on an inactive object starts nothing, and its running voices are left alone. One-shots
// pile up beside each other and beside the source's own clip.
void AudioSystem::Start(AudioSource& s, const AudioClipPtr& clip, float volumeScale, bool oneShot) {
  if (!s.gameObject->ActiveInHierarchy()) return;
  if (!oneShot) {
    // Play() restarts the source's own clip.
    std::erase_if(voices_, [&](const AudioVoice& v) { return !v.oneShot && v.source.get() == &s; });
  }
  voices_.push_back({Ref<AudioSource>(&s), clip, 0.0, volumeScale, oneShot, nextId_++});
}

void AudioSystem::Stop(const AudioSource& s) {
  // Voices whose source is gone are swept out along the way.
  std::erase_if(voices_, [&](const AudioVoice& v) { return v.source.get() == &s || !v.source; });
}

bool AudioSystem::IsPlaying(const AudioSource& s) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const AudioVoice& v) { return v.source.get() == &s; });
}

// One-shots are ignored, so this is 0 while only they sound.
float AudioSystem::PositionOf(const AudioSource& s) const {
  for (const auto& v : voices_)
    if (!v.oneShot && v.source.get() == &s) return static_cast<float>(v.position);
  return 0;
}

void AudioSystem::Advance(float dt) {
  // Orphaned voices go even while paused, and before the device could see them.
  std::erase_if(voices_, [](const AudioVoice& v) { return !v.source; });
  if (paused) return;
  if (device_) device_->Render(voices_, dt, mix);
  for (auto& v : voices_) {
    AudioSource* s = v.source.get();
    // Positions count clip seconds: half a second at pitch 2 moves a voice by 1.
    v.position += static_cast<double>(dt) * (s ? s->pitch : 1.0f);
  }
  std::erase_if(voices_, [](const AudioVoice& v) {
    AudioSource* s = v.source.get();
    if (!s) return true;
    double len = v.clip ? v.clip->Length() : 0;
    // A looping voice is kept only if its clip has length; an empty one ends here, as wrapping it
    // could never finish.
    if (!v.oneShot && s->loop && len > 0) return false;
    return v.position >= len;
  });
  for (auto& v : voices_) {
    AudioSource* s = v.source.get();
    double len = v.clip ? v.clip->Length() : 0;
    // A loop rather than one subtraction, since a long frame can pass the end several times: 2.3
    // in a 1 second clip becomes 0.3.
    if (!v.oneShot && s && s->loop && len > 0)
      while (v.position >= len) v.position -= len;
  }
}

}  // namespace zen
