/*
 * Gathers the enabled renderers of active objects, notes how far each one's box centre lies along
 * the view axis, and sorts the list. Depth is measured once per renderer, so comparisons do not
 * recompute bounds.
 */
#include "engine/render/render_order.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace zen {

std::vector<Renderer*> WorldDrawOrder(const Camera* camera) {
  struct Item {
    Renderer* r;
    float depth;
  };
  std::vector<Item> items;
  Vec3 eye{}, forward{0, 0, 1};
  if (camera) {
    eye = camera->transform.Position();
    forward = camera->transform.Forward();
  }
  World::Get().ForEachObject([&](GameObject& g) {
    if (!g.ActiveInHierarchy()) return;
    for (Renderer* r : g.GetComponents<Renderer>()) {
      if (!r->enabled) continue;
      items.push_back({r, Dot(r->WorldBounds().center - eye, forward)});
    }
  });
  // A stable sort keeps full ties in the order the world visited them. With equal sorting orders,
  // depth 15 comes before depth 10.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.depth > b.depth;
  });
  std::vector<Renderer*> out;
  out.reserve(items.size());
  for (auto& i : items) out.push_back(i.r);
  return out;
}

}  // namespace zen
