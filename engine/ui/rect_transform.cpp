/*
 * Turns anchors, pivot, offset and size into rectangles by walking up the object tree. ParentSpace
 * finds the nearest canvas or parent widget, calling itself one level up through LocalRect and
 * ChildMapping, and LayoutIn does the arithmetic for a single level. Rectangles stay unscaled in
 * local space while scale travels in the mapping, to be applied in CanvasRect. WidgetParts stands
 * apart: it caches the object's widget components.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace zen {

// Maps two opposite corners. A negative scale swaps them, so the minimum and the absolute
// difference keep the size positive: x 10..30 with scale -1 and offset 100 gives 90 and 70, hence
// x 70, width 20.
Rect RectTransform::Mapping::Apply(Rect r) const {
  Vec2 a = Apply(Vec2{r.x, r.y}), b = Apply(Vec2{r.xMax(), r.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void RectTransform::Place(Rect r) {
  anchorMin = anchorMax = {0, 0};
  pivot = {0, 0};
  anchoredPosition = {r.x, r.y};
  sizeDelta = {r.width, r.height};
}

void RectTransform::Fill(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  // The anchors span the whole parent and sizeDelta is added to that span: inset 10 in a 200 wide
  // parent gives 180.
  sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Center(Vec2 size, Vec2 anchor, Vec2 offset) {
  anchorMin = anchorMax = anchor;
  pivot = {0.5f, 0.5f};
  anchoredPosition = offset;
  sizeDelta = size;
}

Canvas* RectTransform::GetCanvas() const { return gameObject->GetComponentInParent<Canvas>(); }

void RectTransform::ParentSpace(Rect& rect, Mapping& mapping) const {
  mapping = {};
  for (GameObject* p = gameObject->Parent(); p; p = p->Parent()) {
    if (Canvas* c = p->GetComponent<Canvas>()) {
      Vec2 s = c->CanvasSize();
      rect = {0, 0, s.x, s.y};
      return;
    }
    // An ancestor with neither component is passed over and the walk goes on upwards.
    if (auto* rt = p->GetComponent<RectTransform>()) {
      rect = rt->LocalRect();
      mapping = rt->ChildMapping();
      return;
    }
  }
  Canvas* c = GetCanvas();
  Vec2 s = c ? c->CanvasSize() : Vec2{480, 800};
  rect = {0, 0, s.x, s.y};
}

void RectTransform::LayoutIn(Rect parent, const Mapping& pm, Rect& r, Mapping& m) const {
  float ax0 = parent.x + anchorMin.x * parent.width, ay0 = parent.y + anchorMin.y * parent.height;
  float ax1 = parent.x + anchorMax.x * parent.width, ay1 = parent.y + anchorMax.y * parent.height;
  // With a parent 400 wide at 0, anchors 0.25 and 0.75, sizeDelta -20 and pivot 0.5, the span is
  // 100..300, w is 180, px is 200 and the left edge 110.
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  r = {px - w * pivot.x, py - h * pivot.y, w, h};
  // A turn about y narrows the widget as a card flip does; x and y scale it.
  Quat q = transform.localRotation;
  Vec2 s{transform.localScale.x * std::fabs((q * Vec3::Right()).x), transform.localScale.y * std::fabs((q * Vec3::Up()).y)};
  m.scale = {pm.scale.x * s.x, pm.scale.y * s.y};
  // Keeps the pivot where the parent puts it: with px 200, s 0.5 and a plain parent the offset is
  // 100, and 100 + 0.5 * 200 is 200 again.
  m.offset = {pm.offset.x + pm.scale.x * px * (1 - s.x), pm.offset.y + pm.scale.y * py * (1 - s.y)};
}

Rect RectTransform::LocalRect() const {
  Rect parent, r;
  Mapping pm, m;
  ParentSpace(parent, pm);
  LayoutIn(parent, pm, r, m);
  return r;
}

RectTransform::Mapping RectTransform::ChildMapping() const {
  Rect parent, r;
  Mapping pm, m;
  ParentSpace(parent, pm);
  LayoutIn(parent, pm, r, m);
  return m;
}

Rect RectTransform::CanvasRect() const {
  Rect parent, r;
  Mapping pm, m;
  ParentSpace(parent, pm);
  LayoutIn(parent, pm, r, m);
  return m.Apply(r);
}

const RectTransform::Parts& RectTransform::WidgetParts() const {
  const auto& cs = gameObject->Components();
  const Component* last = cs.empty() ? nullptr : cs.back().get();
  bool stale = !partsValid_ || cs.size() != partsCount_ || last != partsLast_;
  if (!stale) {
    for (auto& g : parts_.graphics) stale = stale || !g;
    for (auto& x : parts_.selectables) stale = stale || !x;
  }
  if (!stale) return parts_;
  parts_ = {};
  for (auto& c : cs) {
    Component* p = c.get();
    if (!p->Alive()) continue;
    if (auto* g = dynamic_cast<Graphic*>(p)) parts_.graphics.emplace_back(g);
    else if (auto* x = dynamic_cast<Selectable*>(p)) parts_.selectables.emplace_back(x);
    else if (auto* cg = dynamic_cast<CanvasGroup*>(p)) parts_.group = cg;
    else if (dynamic_cast<Canvas*>(p)) parts_.canvas = true;
  }
  // Counts the skipped components too, because the staleness check compares with the raw list
  // size.
  partsCount_ = cs.size();
  partsLast_ = last;
  partsValid_ = true;
  return parts_;
}

Rect RectTransform::ScreenRect() const {
  Canvas* c = GetCanvas();
  Rect r = CanvasRect();
  return c ? c->CanvasToScreen(r) : r;
}

}  // namespace zen
