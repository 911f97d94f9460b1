// The order in which the world is drawn: by sorting order (lower first),
// then, for equal orders, far to near along the camera's view axis, then in
// creation order. The backend draws in exactly this order; tests check it.
#pragma once

#include <vector>

namespace zen {

class Camera;
class Renderer;

// Every visible renderer of the loaded scenes (sprites, meshes, lines, text
// labels, particle emitters). Without a camera, depth is world z (the
// cameras look along +z, so a larger z is farther).
std::vector<Renderer*> WorldDrawOrder(const Camera* camera = nullptr);

}  // namespace zen
