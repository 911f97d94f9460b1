// A polyline through a list of points (paylines, connectors). Points are in
// world space unless `useWorldSpace` is cleared, in which case they are in
// the object's local space and follow its transform. The width runs from
// `startWidth` at the first point to `endWidth` at the last, the colour
// from `startColor` to `endColor`, both multiplied with the material.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/renderer.h"

namespace zen {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool loop = false;  // join the last point back to the first

  // How many points the line has; new points start at the origin, and
  // shrinking drops the last ones.
  int positionCount = 2;
  int PositionCount() const { return std::max(positionCount, 0); }
  void SetPositionCount(int count) { positionCount = count; }
  // An index outside 0..positionCount-1 is ignored (the points stay as they were).
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  // Sets the points and the count together.
  void SetPositions(std::vector<Vec3> points);
  const std::vector<Vec3>& Positions() const;
  // The points in world space, whatever `useWorldSpace` says.
  std::vector<Vec3> WorldPositions() const;
  // Width and colour at `t` in 0..1 along the line (by point index).
  float WidthAt(float t) const { return LerpUnclamped(startWidth, endWidth, Clamp01(t)); }
  Color ColorAt(float t) const { return Lerp(startColor, endColor, t); }
  // Two triangles per segment, facing -z (the cameras' view), in world
  // space: the outline the backend fills. Points are (left, right) pairs.
  std::vector<Vec3> BuildStrip() const;
  Bounds WorldBounds() const override;

 private:
  mutable std::vector<Vec3> positions_{Vec3{}, Vec3{}};
};

}  // namespace zen
