// A button behaviour that loads the scene named in the scene data (the memory
// game's way back to the slot machine).
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace zen::Memory {

class LoadLevelButton : public Behaviour {
 public:
  std::string LevelName;
  // Bound to the button; does nothing without a scene name.
  void Back();
};

}  // namespace zen::Memory
