/*
 * Walks the object tree on each rebuild and fills two lists in the same order: draw commands and
 * press targets. Visit passes layout space, nearest control, alpha and lock flags down by value,
 * so a group affects its own subtree and not its siblings. Controls that ask for an overlay during
 * the walk are drawn after it, on top of the rest. Raycast then searches the targets left by the
 * latest Rebuild.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace zen {

Canvas::Canvas() { InstanceRegistry<Canvas>::Add(this); }
Canvas::~Canvas() {
  InstanceRegistry<Canvas>::Remove(this);
}
std::vector<Canvas*> Canvas::All() { return InstanceRegistry<Canvas>::OfCurrentEngine(); }

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : All())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // The sort must be stable: canvases of equal order keep the creation order that All gives them.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

float Canvas::ScaleFactor() const {
  Vec2 s = Engine::Current() ? Engine::Get().ScreenSize() : referenceResolution;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // The smaller ratio wins so the whole reference frame fits. A 960 x 1200 screen with a 480 x 800
  // reference gives min(2, 1.5) = 1.5, and CanvasSize becomes 640 x 800. The result is always
  // above zero, as CanvasSize and ScreenToCanvas divide by it.
  float k = std::min(s.x / referenceResolution.x, s.y / referenceResolution.y);
  return k > 0 ? k : 1;
}

Vec2 Canvas::CanvasSize() const {
  Vec2 s = Engine::Current() ? Engine::Get().ScreenSize() : referenceResolution;
  return s / ScaleFactor();
}

Rect Canvas::CanvasToScreen(Rect r) const {
  float k = ScaleFactor();
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

void Canvas::AddOverlay(Selectable* owner) {
  if (owner) overlays_.emplace_back(owner);
}

void Canvas::Rebuild() {
  // Clearing comes before the active check, so a disabled canvas keeps no old drawing or press
  // targets.
  drawList_.Clear();
  hits_.clear();
  overlays_.clear();
  if (!IsActiveAndEnabled()) return;
  Vec2 size = CanvasSize();
  Space root{{0, 0, size.x, size.y}, {}};
  for (Transform* t : transform.Children()) Visit(t->gameObject(), root, nullptr, 1, true, true);
  for (auto& o : overlays_)
    if (Selectable* s = o.get()) s->PopulateOverlay(drawList_, *this);
}

void Canvas::Visit(GameObject& g, const Space& parent, Selectable* control, float alpha, bool interactable,
                   bool blocks) {
  if (!g.ActiveSelf()) return;
  auto* rt = g.GetComponent<RectTransform>();
  if (!rt) {
    // A plain object between widgets: no layout of its own.
    if (g.GetComponent<Canvas>()) return;  // a nested canvas draws itself
    if (auto* cg = g.GetComponent<CanvasGroup>()) {
      alpha *= cg->alpha;
      interactable = interactable && cg->interactable;
      blocks = blocks && cg->blocksRaycasts;
    }
    // Children inherit the parent's space unchanged, as this object has no rectangle to lay them
    // out in.
    for (Transform* t : g.transform.Children()) Visit(t->gameObject(), parent, control, alpha, interactable, blocks);
    return;
  }
  const RectTransform::Parts& parts = rt->WidgetParts();
  if (parts.canvas) return;
  if (CanvasGroup* cg = parts.group.get()) {
    alpha *= cg->alpha;
    interactable = interactable && cg->interactable;
    blocks = blocks && cg->blocksRaycasts;
  }
  Space own;
  rt->LayoutIn(parent.rect, parent.mapping, own.rect, own.mapping);
  WidgetDraw d;
  d.canvas = this;
  d.screen = CanvasToScreen(own.mapping.Apply(own.rect));
  d.alpha = alpha;
  d.scale = ScaleFactor() * own.mapping.scale.y;
  d.interactable = interactable;
  // The nearest control up the hierarchy receives what lands on a graphic.
  Selectable* nearest = nullptr;
  for (const auto& ref : parts.selectables) {
    Selectable* s = ref.get();
    if (!s || !s->Enabled()) continue;
    if (!nearest) nearest = s;
    // State is applied before anything of this object is drawn. A dropdown also registers its open
    // list here, in time for the overlay pass in Rebuild.
    s->ApplyState();
    if (s->DrawsItself()) {
      s->Populate(drawList_, d);
      if (blocks) hits_.push_back({s, s, d.screen, interactable && s->interactable});
    }
  }
  // From here on this control replaces the inherited one, for the object's own graphics and for
  // its children.
  if (nearest) control = nearest;
  for (const auto& ref : parts.graphics) {
    Graphic* gr = ref.get();
    if (!gr || !gr->Enabled()) continue;
    gr->Populate(drawList_, d);
    // A graphic with no control above it is still recorded, with a null control, so it covers the
    // targets beneath it.
    if (gr->raycastTarget && blocks)
      hits_.push_back({gr, control, d.screen, interactable && (!control || control->interactable)});
  }
  for (Transform* t : g.transform.Children()) Visit(t->gameObject(), own, control, alpha, interactable, blocks);
}

const WidgetHit* Canvas::Raycast(Vec2 screen) const {
  // Later targets were drawn on top, so the search runs backwards. The returned pointer points
  // into hits_ and is valid only until the next Rebuild.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (it->source && it->screenRect.Contains(screen)) return &*it;
  return nullptr;
}

}  // namespace zen
