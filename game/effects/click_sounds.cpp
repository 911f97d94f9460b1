/*
 * Plays the click of pressed buttons. WithClickSounds wraps the registered scene builders so that
 * AddClickSounds runs after them, when the scene's buttons exist; it makes one object holding the
 * source and an Audio, and binds the buttons to that. ButtonClick works apart from this and plays
 * whatever source its own reference leads to.
 */
#include "game/effects/click_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace zen {

void ButtonClick::OnMouseDown() {
  GameObject* g = SoundSource.get();
  if (AudioSource* source = g ? g->GetComponent<AudioSource>() : nullptr) source->Play();
}

void Audio::ButtonSoundClick() {
  if (AudioSource* source = butonClick.get()) source->Play();
}

Audio* AddClickSounds() {
  GameObject* g = GameObject::Create(kClickSoundsObject);
  auto* source = g->AddComponent<AudioSource>();
  source->clip = Resources::Registry().Has("Sounds/click") ? Resources::Load<AudioClip>("Sounds/click") : nullptr;
  source->volume = 0.7f;
  auto* audio = g->AddComponent<Audio>();
  audio->butonClick = source;
  World::Get().ForEachObject([audio](GameObject& o) {
    for (Button* b : o.GetComponents<Button>()) b->onClick.AddListener(audio, [audio] { audio->ButtonSoundClick(); });
  });
  return audio;
}

void WithClickSounds(SceneRegistry& scenes) {
  for (const std::string& name : scenes.Names()) {
    // Copied by value, since the new builder outlives this loop and is registered under the same
    // name as the one it calls.
    SceneRegistry::Builder build = *scenes.Find(name);
    scenes.Register(name, [build](Scene& scene) {
      build(scene);
      AddClickSounds();
    });
  }
}

}  // namespace zen
