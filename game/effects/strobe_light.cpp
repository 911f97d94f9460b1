/*
 * AddStrobeRing places children with a light and a StrobeLight at equal steps round a rectangle.
 * Each StrobeLight runs one endless routine, begun by Start and begun anew by OnEnable.
 */
#include "game/effects/strobe_light.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/light.h"

namespace zen {

std::vector<GameObject*> AddStrobeRing(GameObject* parent, Vec2 size, int count, const std::vector<Color>& colors,
                                       float range, float time) {
  std::vector<GameObject*> out;
  const float perimeter = 2 * (size.x + size.y);
  if (count <= 0 || perimeter <= 0) return out;
  for (int i = 0; i < count; ++i) {
    // Along the edge clockwise from the top left corner.
    float d = (static_cast<float>(i) + 0.5f) * perimeter / static_cast<float>(count);
    Vec3 at;
    // Each failed test takes a side's length off d. With size 4 by 2 and six lights, i = 2 gives d
    // = 5, then 1 down the right side: (2, 0).
    if (d < size.x) at = {-size.x / 2 + d, size.y / 2, 0};
    else if ((d -= size.x) < size.y) at = {size.x / 2, size.y / 2 - d, 0};
    else if ((d -= size.y) < size.x) at = {size.x / 2 - d, -size.y / 2, 0};
    else at = {-size.x / 2, -size.y / 2 + (d - size.x), 0};
    GameObject* g = GameObject::Create("Strobe " + std::to_string(i + 1), parent);
    g->transform.localPosition = at;
    g->AddComponentWith<Light>([&](Light& l) {
      l.color = colors.empty() ? Color::White() : colors[static_cast<size_t>(i) % colors.size()];
      l.range = range;
    });
    g->AddComponentWith<StrobeLight>([&](StrobeLight& s) { s.time = i % 2 ? time / 2 : time; });
    out.push_back(g);
  }
  return out;
}

void StrobeLight::Start() { StartRoutine(Flicker()); }

void StrobeLight::OnEnable() {
  // The first enable is left to Start, or two routines would switch the same light.
  if (WasStarted()) StartRoutine(Flicker());
}

Routine StrobeLight::Flicker() {
  for (;;) {
    // Looked up anew in each phase, because the light may be gone after a wait.
    if (Light* l = GetComponent<Light>()) l->enabled = false;
    co_await Seconds(time);
    if (Light* l = GetComponent<Light>()) l->enabled = true;
    co_await Seconds(time);
  }
}

}  // namespace zen
