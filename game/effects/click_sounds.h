// Click sounds: `ButtonClick` for objects pressed through their collider
// (the slot machine's buttons), `Audio` for widget buttons, and the set-up
// that gives every widget button of a scene its click.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"

namespace zen {

class GameObject;

// Plays the audio source on `SoundSource` when the player clicks or touches
// the object's collider.
class ButtonClick : public Behaviour {
 public:
  Ref<GameObject> SoundSource;

  void OnMouseDown() override;
};

// `ButtonSoundClick` plays `butonClick`; buttons call it when clicked.
class Audio : public Behaviour {
 public:
  Ref<AudioSource> butonClick;

  void ButtonSoundClick();
};

// The name of the object AddClickSounds makes.
inline constexpr const char* kClickSoundsObject = "ButtonSounds";

// Adds an object with the click sound ("Sounds/click") and an Audio to the
// scene being built, and binds every widget button of the loaded scenes
// (hidden ones too) to its ButtonSoundClick. Returns the Audio.
Audio* AddClickSounds();

// Wraps every scene registered so far so that, once its builder has run,
// its buttons click (AddClickSounds). Called after the last registration.
void WithClickSounds(SceneRegistry& scenes);

}  // namespace zen
