/*
 * Stores the line's points and turns them into a world-space outline and bounds. Because
 * positionCount is a public field, the stored list is matched to it only when Positions is called,
 * and readers go through that method.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/game_object.h"

namespace zen {

const std::vector<Vec3>& LineRenderer::Positions() const {
  // Points dropped by a lower count are lost here; raising the count again before this call keeps
  // them.
  positions_.resize(static_cast<size_t>(PositionCount()));
  return positions_;
}

void LineRenderer::SetPositions(std::vector<Vec3> points) {
  positionCount = static_cast<int>(points.size());
  positions_ = std::move(points);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= PositionCount()) return;
  // Called for its resize: after positionCount was raised, a valid index could still lie past the
  // end of the stored list.
  Positions();
  positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return Positions()[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return Positions();
  std::vector<Vec3> out;
  out.reserve(Positions().size());
  Mat4 m = transform.LocalToWorld();
  for (Vec3 p : Positions()) out.push_back(m.MultiplyPoint3x4(p));
  return out;
}

std::vector<Vec3> LineRenderer::BuildStrip() const {
  std::vector<Vec3> pts = WorldPositions();
  // The first point is repeated to close the line, so the width reaches endWidth back at the
  // start. Two points have nothing to enclose and stay open.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  std::vector<Vec3> out;
  if (pts.size() < 2) return out;
  out.reserve(pts.size() * 2);
  const float last = static_cast<float>(pts.size() - 1);
  for (size_t i = 0; i < pts.size(); ++i) {
    // The side direction at a joint averages the two segments' normals in the xy plane.
    Vec3 dir = (i + 1 < pts.size() ? pts[i + 1] : pts[i]) - (i > 0 ? pts[i - 1] : pts[i]);
    // The direction turned 90 degrees to the left: (2, 0, 0) gives (0, 1, 0), so a width of 0.2
    // puts the pair 0.1 above and below the point.
    Vec3 side = Vec3{-dir.y, dir.x, 0}.Normalized();
    float half = WidthAt(static_cast<float>(i) / last) * 0.5f;
    out.push_back(pts[i] + side * half);
    out.push_back(pts[i] - side * half);
  }
  return out;
}

Bounds LineRenderer::WorldBounds() const {
  std::vector<Vec3> pts = WorldPositions();
  if (pts.empty()) return {transform.Position(), {}};
  Bounds b = Bounds::Around(pts.begin(), pts.end());
  float pad = std::max(startWidth, endWidth) * 0.5f;
  b.extents += Vec3{pad, pad, 0};
  return b;
}

}  // namespace zen
