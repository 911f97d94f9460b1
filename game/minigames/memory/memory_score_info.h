// The memory game's end screen, below "UI Root": on "GameFinished" it plays
// the win sound and shows the win.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"

namespace zen::Memory {

class Logic;

class MemoryScoreInfo : public Behaviour {
 public:
  Ref<Text> youWinText;
  Ref<GameObject> endtexton;
  Ref<Logic> logic;

  void GameFinished();
};

// The scene's keys beside the cards: Escape presses the back button, and
// once the end screen shows, Space or Enter presses its collect button.
class MemoryKeys : public Behaviour {
 public:
  Ref<GameObject> backButton;
  Ref<GameObject> collectButton;
  void Update() override;

 private:
  bool collectShown_ = false;
};

}  // namespace zen::Memory
