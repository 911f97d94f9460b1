// The pieces of the slot scene that belong to its bonus features: the chest
// room of the pick bonus with its own camera, the bonus title shown over the
// reels, the free bonus offer panel and the free-spin display.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace zen {

class VegasSlots;

// The chest room stands far above the machine, where only the bonus camera
// sees it.
inline constexpr Vec3 kBonusRoomOrigin{0, 100, 0};

struct BonusSceneParts {
  Ref<Camera> camera;
  Ref<GameObject> title, room, picksDisplay, result, resultButton, selector, offerPanel, offerButton, freeSpins;
  Ref<TextLabel> picksText, winText, resultText, freeSpinsCount;
  std::vector<Ref<GameObject>> chests;
};

// Shows a pile of coins where a chest stood once the chests are gone and the
// prizes are shown: bright where the player opened the chest, dim where the
// prize stayed unopened.
class ChestPrizePile : public Behaviour {
 public:
  Ref<SpriteRenderer> chest;
  Ref<SpriteRenderer> pile;
  SpritePtr openChest;

  void LateUpdate() override;
};

// Builds the parts; `machine` is the parent of the machine's own pictures.
BonusSceneParts BuildBonusSceneParts(GameObject* machine);
// Sets the machine's fields for the parts, and the pictures that fade while
// the pick bonus runs (everything drawn under `machine`).
void AttachBonusSceneParts(VegasSlots& v, const BonusSceneParts& parts, GameObject* machine);

}  // namespace zen
