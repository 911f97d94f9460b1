// Turns what one camera sees into screen-space draw commands: renderers in
// sorting order, equal orders far to near, projected through the camera
// (orthographic or perspective). Knows nothing of SDL, so tests can look at
// the triangles directly.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/renderer.h"

namespace zen {

// The visible renderers in the order they are drawn by `camera`.
std::vector<Renderer*> DrawOrder(const Camera& camera, std::vector<Renderer*> renderers);

// Appends the camera's background (when it clears) and every visible
// renderer it sees. Screen pixels, origin at the top left.
void BuildCameraDrawList(const Camera& camera, DrawList& out);

// A world point on the screen with y counted from the top; z is the
// distance in front of the camera.
Vec3 ProjectToDrawSpace(const Camera& camera, Vec3 world);

}  // namespace zen
