// Scene objects that several builders make the same way: a picture in the
// world and the machine's outlined caption.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "engine/render/texture.h"

namespace zen {

GameObject* MakeWorldSprite(const std::string& name, GameObject* parent, Vec3 at, SpritePtr sprite, int order);

// Centred text with the slot machine's dark outline and soft shadow.
TextLabel* MakeOutlinedLabel(const std::string& name, GameObject* parent, Vec3 at, const std::string& text, float size,
                             Color color, int order);

}  // namespace zen
