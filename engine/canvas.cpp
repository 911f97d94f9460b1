/*
 * Flattens the widget tree under a canvas into a draw list and a matching list of hit areas.
 * Rebuild clears both and walks the children depth first, passing group alpha and input flags
 * down, then draws the registered overlays on top. Raycast searches the areas of the latest
 * Rebuild, so changes to the tree show up there only after another one.
 */
#include "engine/canvas.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/selectable.h"

namespace zen {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}

// Finds the nearest enabled control at or above g, stopping short of the canvas object; disabled
// ones are passed over.
Selectable* ControlFor(GameObject& g, const GameObject& canvasObject) {
  for (GameObject* o = &g; o && o != &canvasObject; o = o->Parent())
    for (Selectable* s : o->GetComponents<Selectable>())
      if (s->Enabled()) return s;
  return nullptr;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }
Canvas::~Canvas() { std::erase(Registry(), this); }
const std::vector<Canvas*>& Canvas::All() { return Registry(); }

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // The sort is stable, so canvases of equal order stay in order of creation.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// The smaller ratio wins so that the reference area fits on the screen: 800 x 600 on 1600 x 900
// gives min(2, 1.5) = 1.5. The result is always positive, which CanvasSize needs for its division.
float Canvas::ScaleFactor() const {
  Vec2 s = Engine::Current() ? Engine::Get().ScreenSize() : referenceResolution;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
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

// The list is emptied by each Rebuild, so an owner has to register during the walk. Adding from
// PopulateOverlay would disturb the loop running over the list.
void Canvas::AddOverlay(Selectable* owner) {
  if (owner) overlays_.emplace_back(owner);
}

void Canvas::Rebuild() {
  drawList_.Clear();
  hits_.clear();
  overlays_.clear();
  if (!IsActiveAndEnabled()) return;
  // The walk starts at the children because Visit turns back at any object with a Canvas, this one
  // included.
  for (Transform* t : transform.Children()) Visit(t->gameObject(), 1, true, true);
  for (auto& o : overlays_)
    if (Selectable* s = o.get()) s->PopulateOverlay(drawList_, *this);
}

void Canvas::Visit(GameObject& g, float alpha, bool interactable, bool blocks) {
  if (!g.ActiveSelf() || g.GetComponent<Canvas>()) return;  // a nested canvas draws itself
  if (auto* cg = g.GetComponent<CanvasGroup>()) {
    // Alpha multiplies down the tree, 0.8 over 0.5 giving 0.4, while a flag once off stays off for
    // everything below.
    alpha *= cg->alpha;
    interactable = interactable && cg->interactable;
    blocks = blocks && cg->blocksRaycasts;
  }
  if (auto* rt = g.GetComponent<RectTransform>()) {
    WidgetDraw d;
    d.canvas = this;
    RectTransform::Mapping m = rt->ChildMapping();
    d.screen = CanvasToScreen(m.Apply(rt->LocalRect()));
    d.alpha = alpha;
    d.scale = ScaleFactor() * m.scale.y;
    d.interactable = interactable;
    for (Selectable* s : g.GetComponents<Selectable>()) {
      if (!s->Enabled()) continue;
      // State is applied before the object's graphics are populated further down, and also for
      // controls that do not draw themselves.
      s->ApplyState();
      if (s->DrawsItself()) {
        s->Populate(drawList_, d);
        if (blocks) hits_.push_back({s, s, d.screen, interactable && s->interactable});
      }
    }
    for (Graphic* gr : g.GetComponents<Graphic>()) {
      if (!gr->Enabled()) continue;
      gr->Populate(drawList_, d);
      if (gr->raycastTarget && blocks) {
        Selectable* s = ControlFor(g, *gameObject);
        // A graphic without a control is still recorded, so it covers whatever lies behind it.
        hits_.push_back({gr, s, d.screen, interactable && (!s || s->IsInteractable())});
      }
    }
  }
  // Children come after their parent and thus lie above it; an object without a RectTransform
  // still passes the walk on.
  for (Transform* t : g.transform.Children()) Visit(t->gameObject(), alpha, interactable, blocks);
}

const WidgetHit* Canvas::Raycast(Vec2 screen) const {
  // The last area added was drawn last, so searching backwards finds the topmost. The result may
  // be non-interactable, and it points into the list, so it must not be kept past the next
  // Rebuild.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (it->source && it->screenRect.Contains(screen)) return &*it;
  return nullptr;
}

}  // namespace zen
