// The loading bar between the consent screen and the slot machine: it fills
// at `speed` percent per second and then opens the main slot scene.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/image.h"

namespace zen {

class LobbyX : public Behaviour {
 public:
  float currentAmount = 0;  // 0..100
  Ref<Image> LoadingBar;    // filled horizontally
  bool loading = false;
  float speed = 0;          // percent per second

  void Awake() override;
  void Start() override;
  void Update() override;
  // Loads the main slot scene.
  void LodingScreen();

  // What the bar shows, 0..1.
  float Fill() const;
};

}  // namespace zen
