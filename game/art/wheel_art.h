// The wheel scene's own pictures, painted with Cairo: the reward icons shown
// on the segments ("art/wheel/reward_*"), the hub, the halo behind the
// wheel, the backdrop, the title, the buttons, the balance and countdown
// plates and the result ribbon. The per-theme skins themselves are in
// game_art.cpp ("Skins/...").
#pragma once

#include "engine/art/art_library.h"
#include "engine/core/resources.h"

namespace zen {

// Paints everything once; later calls find it there and do nothing.
void InstallWheelArt(ArtLibrary& art, ResourceRegistry& registry);

}  // namespace zen
