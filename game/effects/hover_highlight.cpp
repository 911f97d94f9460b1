/*
 * Lays a lit copy of an object's sprite over it while the pointer is there. The mouse callbacks
 * only record the pointer; LateUpdate decides whether to show the copy and matches it to the
 * object's current look. AddHoverHighlights attaches the behaviour to suitable objects.
 */
#include "game/effects/hover_highlight.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/art/slot_art.h"

#include <vector>

namespace zen {

SpriteRenderer* HoverHighlight::Overlay() {
  if (SpriteRenderer* o = overlay_.get()) return o;
  // Just in front of the picture, at its drawing order: a caption drawn over
  // the picture stays over the highlight too.
  GameObject* g = GameObject::Create("Hover", gameObject);
  g->transform.localPosition = {0, 0, -0.01f};
  auto* r = g->AddComponent<SpriteRenderer>();
  r->enabled = false;
  overlay_ = r;
  return r;
}

void HoverHighlight::LateUpdate() {
  const SpriteRenderer* own = GetComponent<SpriteRenderer>();
  lit_ = over_ && own && own->Visible() && own->sprite && (!allowed || allowed());
  // Avoids making an overlay for an object that has not lit up yet.
  if (!lit_ && !overlay_) return;
  SpriteRenderer* o = Overlay();
  o->enabled = lit_;
  if (!lit_) return;
  // LitFrame is asked only when the picture changes; the cheaper properties below are copied on
  // every lit frame.
  if (shown_ != own->sprite) {
    shown_ = own->sprite;
    o->sprite = art::LitFrame(own->sprite);
  }
  o->flipX = own->flipX;
  o->flipY = own->flipY;
  o->drawSize = own->drawSize;
  o->sortingOrder = own->sortingOrder;
  o->color = own->color;
  o->material->color = own->material->color;
}

void HoverHighlight::OnDisable() {
  // Clearing over_ means that a re-enabled object stays unlit until the pointer enters again.
  over_ = lit_ = false;
  if (SpriteRenderer* o = overlay_.get()) o->enabled = false;
}

void AddHoverHighlights(const std::function<bool(const GameObject&)>& isButton, const std::function<bool()>& allowed) {
  // Collected first, so that no component is added while ForEachObject is still walking the world.
  std::vector<GameObject*> buttons;
  World::Get().ForEachObject([&](GameObject& g) {
    if (!g.GetComponent<Collider>() || !g.GetComponent<SpriteRenderer>() || g.GetComponent<HoverHighlight>()) return;
    if (isButton(g)) buttons.push_back(&g);
  });
  for (GameObject* g : buttons) g->AddComponent<HoverHighlight>()->allowed = allowed;
}

}  // namespace zen
