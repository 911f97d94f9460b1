// Where a widget sits: a rectangle laid out against its parent's rectangle
// in the canvas's reference frame (480 x 800 by default), with the origin at
// the TOP LEFT and y growing downwards, like the screen and the GUI.
//
//   anchorMin/anchorMax  points of the parent rectangle (0..1; (0, 0) is its
//                        top left) that the widget's corners hang from;
//   pivot                the widget's own reference point (0..1, top left);
//   anchoredPosition     the pivot's offset from the anchor point (between
//                        the anchors, at the pivot's fraction), +y down;
//   sizeDelta            size added to the anchors' span (with equal
//                        anchors: the size).
//
// The object's transform scale (and a turn about y, as in a card flip)
// scales the widget and its children about the pivot; other rotations are
// ignored. A widget whose parent carries no RectTransform is laid out
// against the whole canvas.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace zen {

class Canvas;
class CanvasGroup;
class Graphic;
class Selectable;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Anchors at the parent's top left, pivot at the widget's top left: the
  // widget covers `r` of the parent's rectangle.
  void Place(Rect r);
  // Fills the parent, inset by `inset` on every side.
  void Fill(float inset = 0);
  // Centred on the parent's point `anchor` with the given size.
  void Center(Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 offset = {});

  // The unscaled rectangle in the parent's space.
  Rect LocalRect() const;
  // The rectangle in the canvas's reference frame, scales applied.
  Rect CanvasRect() const;
  // The rectangle in screen pixels.
  Rect ScreenRect() const;
  // The canvas this widget belongs to (the nearest one up the hierarchy).
  Canvas* GetCanvas() const;

  // Maps points of this widget's local layout space to the reference frame.
  struct Mapping {
    Vec2 offset;
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    Rect Apply(Rect r) const;
  };
  Mapping ChildMapping() const;
  // Lays the widget out in a known parent space: its unscaled rectangle and
  // the mapping for its children (what LocalRect and ChildMapping give,
  // without walking up the hierarchy again).
  void LayoutIn(Rect parentRect, const Mapping& parentMapping, Rect& local, Mapping& mapping) const;

  // The widget parts of this object, looked up once and again only when its
  // components change (the canvas walks them every frame).
  struct Parts {
    std::vector<Ref<Graphic>> graphics;
    std::vector<Ref<Selectable>> selectables;
    Ref<CanvasGroup> group;
    bool canvas = false;
  };
  const Parts& WidgetParts() const;

 private:
  mutable Parts parts_;
  mutable size_t partsCount_ = 0;
  mutable const Component* partsLast_ = nullptr;
  mutable bool partsValid_ = false;
  // The parent's layout rectangle and mapping (the canvas at the root).
  void ParentSpace(Rect& rect, Mapping& mapping) const;
};

}  // namespace zen
