// Tells the player, once a session, that progress is not being saved: the
// store's file could not be read (another program holds it, the disk
// fails), so nothing is written over it this session.
#pragma once

#include "engine/core/behaviour.h"

namespace zen {

class SaveNotice : public Behaviour {
 public:
  // How long the notice stays on screen.
  static constexpr float kSeconds = 8;

  void OnGUI() override;
  bool Showing() const;

 private:
  float shownFor_ = 0;
};

// A persistent object with the notice, made once per engine by the game.
void InstallSaveNotice();

}  // namespace zen
