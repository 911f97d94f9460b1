/*
 * Keeps two group volumes on tenths from 0 to 1, whether they come from the store, a step or a
 * caller. ApplyStoredSound carries them from store to audio; SetStoredVolume sets the audio group,
 * then writes the store.
 */
#include "game/profile/sound_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/prefs.h"

namespace zen {

namespace {
float Tenths(float v) { return std::round(v * 10.0f) / 10.0f; }
}  // namespace

float VolumeFromStore(std::optional<float> stored) {
  if (!stored || !std::isfinite(*stored) || *stored < 0.0f || *stored > 1.0f) return kDefaultVolume;
  return Tenths(*stored);
}

float StepVolume(float volume, int steps) {
  if (!std::isfinite(volume)) volume = kDefaultVolume;
  // Rounding at each step keeps float error from building up over many steps.
  return std::clamp(Tenths(volume + steps * kVolumeStep), 0.0f, 1.0f);
}

std::string_view VolumeKey(AudioGroup group) {
  // A group other than Music gets the effects key.
  return group == AudioGroup::Music ? sound_keys::kMusicVolume : sound_keys::kEffectsVolume;
}

void ApplyStoredSound() {
  for (AudioGroup g : {AudioGroup::Effects, AudioGroup::Music}) {
    const std::string_view key = VolumeKey(g);
    // A key of another type reads as the out-of-range -1, so the default.
    std::optional<float> stored;
    if (Prefs::HasKey(key)) stored = Prefs::GetFloat(key, -1.0f);
    AudioListener::SetGroupVolume(g, VolumeFromStore(stored));
  }
}

void SetStoredVolume(AudioGroup group, float volume) {
  // Clamping lets NaN through, so the finite test decides first; infinity gives the default too.
  const float v = std::isfinite(volume) ? Tenths(std::clamp(volume, 0.0f, 1.0f)) : kDefaultVolume;
  AudioListener::SetGroupVolume(group, v);
  Prefs::SetFloat(VolumeKey(group), v);
  Prefs::Save();
}

}  // namespace zen
