// The player's sound choices: the music and effects volumes, kept in the
// store and applied to the audio groups at start. The on/off switch itself
// is the engine's global audio pause (the slot machine's Mute), so the S key
// and the menu's switch are one and the same.
#pragma once

#include <optional>
#include <string_view>

#include "engine/audio/audio.h"

namespace zen {

namespace sound_keys {
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kEffectsVolume = "EffectsVolume";
}  // namespace sound_keys

// Volumes move in tenths between 0 and 1; full volume until the player
// chooses otherwise, so the game sounds as it always did.
inline constexpr float kDefaultVolume = 1.0f;
inline constexpr float kVolumeStep = 0.1f;

// A stored volume as the game uses it: a number within 0..1 rounded to the
// nearest tenth; absent, not a number or out of range gives the default.
float VolumeFromStore(std::optional<float> stored);
// `volume` moved by `steps` tenths, kept within 0..1.
float StepVolume(float volume, int steps);

// Reads both volumes from the store and sets the audio groups.
void ApplyStoredSound();
// Sets a group's volume and stores it at once.
void SetStoredVolume(AudioGroup group, float volume);
// The store key of a group's volume.
std::string_view VolumeKey(AudioGroup group);

}  // namespace zen
