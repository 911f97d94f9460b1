// The profile template: the object named "UserData", tagged "Player", with
// its audio source, its sound table and the three display objects of the
// slot scene's top bar as children, so that they travel with the profile.
//
// The displays are laid out for the slot camera at (0, 0, -10) looking at the
// plane z = 0 (visible x about -4.69 to 4.69, y -8 to 8): a scene
// instantiates the template at its controller's position, (0, 0, -10), and
// the children stand 10 units in front of it, in the band y 6.4 to 7.8.
#pragma once

#include "engine/core/game_object.h"

namespace zen {

// Layout of the top bar, in the profile object's local space.
inline constexpr float kTopBarY = 7.1f;
inline constexpr float kTopBarZ = 10.0f;
// The experience bar's full width in world units (at scale 148.5).
inline constexpr float kExpBarWidth = 3.6f;
// Sorting order of the displays: above any scene art.
inline constexpr int kProfileSortingOrder = 200;

const TemplateRef& UserDataTemplate();

}  // namespace zen
