// Turns what one camera sees into screen-space draw commands, projected
// through the camera (orthographic or perspective). Knows nothing of SDL,
// so tests can look at the triangles directly.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/draw_list.h"
#include "engine/render/renderer.h"

namespace zen {

// Appends the camera's background (when it clears), every visible renderer
// in WorldDrawOrder, then the lit lights as additive glows. Screen pixels,
// origin at the top left.
void BuildCameraDrawList(const Camera& camera, DrawList& out);

// A world point on the screen with y counted from the top; z is the
// distance in front of the camera.
Vec3 ProjectToDrawSpace(const Camera& camera, Vec3 world);

}  // namespace zen
