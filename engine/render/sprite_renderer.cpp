/*
 * Turns a sprite's size and pivot into a local rectangle, carries its corners through the object's
 * transform and boxes them for the world bounds. A missing sprite gives an empty rectangle and a
 * point-sized box.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"

namespace zen {

bool Renderer::Visible() const { return enabled && gameObject->ActiveInHierarchy(); }

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  Vec2 size = (drawSize.x > 0 && drawSize.y > 0) ? drawSize : sprite->WorldSize();
  // Puts the pivot at the origin: a 2 by 1 sprite with pivot (0.5, 0.5) starts at (-1, -0.5).
  return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
  Rect r = LocalRect();
  Mat4 m = transform.LocalToWorld();
  out[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
  out[1] = m.MultiplyPoint3x4({r.x + r.width, r.y, 0});
  out[2] = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
  out[3] = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
}

Bounds SpriteRenderer::WorldBounds() const {
  if (!sprite) return {transform.Position(), {}};
  Vec3 c[4];
  WorldCorners(c);
  return Bounds::Around(c, c + 4);
}

}  // namespace zen
