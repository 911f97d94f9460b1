// The mute key and its notice: S toggles all sound through the machine's
// own sound switch (Mute), and whenever the switch changes, by the key or
// the menu, "SOUND OFF" or "SOUND ON" shows briefly over the reels.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace zen {

class VegasSlots;

class SoundToast : public Behaviour {
 public:
  static constexpr float kShowSeconds = 1.2f;
  static constexpr float kFadeSeconds = 0.3f;

  Ref<VegasSlots> slots;
  Ref<SpriteRenderer> plate;
  Ref<TextLabel> text;

  // Whether the notice is on the screen, and what it says.
  bool Showing() const { return left_ > 0; }
  const std::string& Message() const { return message_; }

  void Start() override;
  void Update() override;

 private:
  void Show(bool off);
  void Draw();

  bool wasPaused_ = false;
  float left_ = 0;
  std::string message_;
};

// Builds the hidden notice on the machine and its behaviour.
SoundToast* BuildSoundToast(GameObject* machine, VegasSlots& slots);

}  // namespace zen
