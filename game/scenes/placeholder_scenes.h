// Stand-ins for the scenes the slot machine hands off to (the mini-games,
// the card game, the leaderboard) while a scene of that name is not in the
// build: each says which game will be there and goes back to the machine
// through the same holder as the real one, so every hand-off can be played
// end to end.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/scene_manager.h"

namespace zen {

class MiniGamePlaceholder : public Behaviour {
 public:
  enum class Holder { Wheel, Memory, Bet, None };
  Holder holder = Holder::None;
  Ref<GameObject> backButton;

  // Writes the result a game that was not played gives (nothing; the card
  // game's stake comes back whole) and loads the main slot scene.
  void Return();
  void Update() override;
};

// Registers a stand-in for every hand-off scene that has no builder yet.
void RegisterPlaceholderScenes(SceneRegistry& scenes);
// Builds the stand-in of one hand-off scene; false for another name.
bool BuildPlaceholderScene(std::string_view scene);

}  // namespace zen
