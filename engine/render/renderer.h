// The base of everything drawn in the world: an enabled flag, a material,
// a sorting order, and world-space bounds.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/core/math.h"

namespace zen {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size
  Vec3 Size() const { return extents * 2.0f; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  bool Contains(Vec3 p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // The box that holds the given points.
  template <class It>
  static Bounds Around(It first, It last) {
    if (first == last) return {};
    Vec3 lo = *first, hi = *first;
    for (It i = first; i != last; ++i) {
      lo = {std::min(lo.x, i->x), std::min(lo.y, i->y), std::min(lo.z, i->z)};
      hi = {std::max(hi.x, i->x), std::max(hi.y, i->y), std::max(hi.z, i->z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
};

class Renderer : public Component {
 public:
  bool enabled = true;
  // Each renderer owns its material unless one is shared on purpose.
  MaterialPtr material = MakeMaterial();
  // Lower orders are drawn first; equal orders are drawn far to near.
  int sortingOrder = 0;

  virtual Bounds WorldBounds() const = 0;
  bool Visible() const;  // enabled and the object active
};

}  // namespace zen
