// Widget UI: a canvas is a screen overlay that lays out and draws the
// widgets below it in the hierarchy (parents before children, siblings in
// order, so later ones lie on top). Its reference frame (480 x 800 by
// default) is scaled uniformly to fit the screen; the frame grows along the
// screen's longer side so that stretched widgets reach the screen edges.
//
// Canvases draw in increasing `sortingOrder` (equal orders: creation
// order); pointer presses try the topmost canvas first. Each canvas fills
// its own draw list once per frame (screen pixels, top-left origin); the
// backend draws the lists after the world and before the GUI.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/ui/draw_list.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace zen {

class Graphic;
class Selectable;

// Fades and locks a whole widget subtree: alpha multiplies every graphic
// below it; `interactable` false makes every control below it inert;
// `blocksRaycasts` false lets presses pass through.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// One place a press can land, in draw order.
struct WidgetHit {
  Ref<Component> source;       // the graphic (or self-drawing control)
  Ref<Selectable> selectable;  // the control that receives it, if any
  Rect screenRect;
  bool interactable = true;    // the control is interactable under its groups
};

// What a widget needs to draw itself.
struct WidgetDraw {
  const class Canvas* canvas = nullptr;
  Rect screen;        // the widget's rectangle in screen pixels
  float alpha = 1;    // product of the canvas groups above
  float scale = 1;    // screen pixels per reference unit (with widget scales)
  bool interactable = true;
};

class Canvas : public Behaviour {
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder = 0;
  Vec2 referenceResolution{480, 800};

  // Screen pixels per reference unit.
  float ScaleFactor() const;
  // The canvas in reference units (at least the reference resolution).
  Vec2 CanvasSize() const;
  Vec2 CanvasToScreen(Vec2 p) const { return p * ScaleFactor(); }
  Rect CanvasToScreen(Rect r) const;
  Vec2 ScreenToCanvas(Vec2 p) const { return p / ScaleFactor(); }

  // Lays out and draws every widget into this frame's list and gathers the
  // raycast targets. The presentation module calls it each frame.
  void Rebuild();
  const DrawList& GetDrawList() const { return drawList_; }
  const std::vector<WidgetHit>& RaycastTargets() const { return hits_; }
  // The topmost target under a screen point, or null.
  const WidgetHit* Raycast(Vec2 screen) const;

  // Lets a control draw on top of the whole canvas this frame (an open
  // dropdown list) and take presses before anything else of the canvas.
  void AddOverlay(Selectable* owner);
  const std::vector<Ref<Selectable>>& Overlays() const { return overlays_; }

  // Every canvas of the current engine, in creation order.
  static std::vector<Canvas*> All();
  // Active, enabled canvases from the bottom one to the top one.
  static std::vector<Canvas*> InDrawOrder();

 private:
  struct Space {
    Rect rect;
    RectTransform::Mapping mapping;
  };
  void Visit(GameObject& g, const Space& parent, Selectable* control, float alpha, bool interactable, bool blocks);
  DrawList drawList_;
  std::vector<WidgetHit> hits_;
  std::vector<Ref<Selectable>> overlays_;
};

}  // namespace zen
