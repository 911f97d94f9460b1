// Draws a sprite at the object's transform.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace zen {

class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::White();  // multiplied with the material colour
  bool flipX = false;
  bool flipY = false;
  // Size in world units for nine-sliced or tiled drawing; zero: the sprite's own.
  Vec2 drawSize;

  // The sprite's quad in local space (before the transform), pivot at the origin.
  Rect LocalRect() const;
  // The four corners in world space: bottom left, bottom right, top right, top left.
  void WorldCorners(Vec3 out[4]) const;
  Bounds WorldBounds() const override;
};

}  // namespace zen
