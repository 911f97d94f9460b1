// The pieces of the slot scene that belong to its bonus features: the chest
// room of the pick bonus with its own camera, the bonus title shown over the
// reels, the free bonus offer panel and the free-spin display.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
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

// Builds the parts; `machine` is the parent of the machine's own pictures.
BonusSceneParts BuildBonusSceneParts(GameObject* machine);
// Sets the machine's fields for the parts, and the pictures that fade while
// the pick bonus runs (everything drawn under `machine`).
void AttachBonusSceneParts(VegasSlots& v, const BonusSceneParts& parts, GameObject* machine);

}  // namespace zen
