/*
 * Creates one object per call, places it relative to its parent and gives it a single renderer,
 * either for a picture or for centred, outlined text.
 */
#include "game/scenes/world_build.h"

#include "engine/render/sprite_renderer.h"

namespace zen {

GameObject* MakeWorldSprite(const std::string& name, GameObject* parent, Vec3 at, SpritePtr sprite, int order) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return g;
}

TextLabel* MakeOutlinedLabel(const std::string& name, GameObject* parent, Vec3 at, const std::string& text, float size,
                             Color color, int order) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform.localPosition = at;
  auto* t = g->AddComponent<TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->anchor = TextAnchor::MiddleCenter;
  t->sortingOrder = order;
  t->outlineColor = Color::FromBytes(30, 6, 40);
  // The outline is 8 % of the text size, so a caption of size 0.5 gets an outline of 0.04.
  t->outlineWidth = size * 0.08f;
  t->shadowColor = Color(0, 0, 0, 0.55f);
  return t;
}

}  // namespace zen
