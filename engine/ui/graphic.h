// The base of every widget that draws (Image, Text): a colour, whether it
// takes pointer presses (`raycastTarget`), and an optional material (a shine
// shader reads its float properties). A graphic brings its RectTransform.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"

namespace zen {

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  MaterialPtr material;  // null: plain drawing
  // The widget's own material, made on first use (a shine effect sets its
  // float properties on it).
  const MaterialPtr& EnsureMaterial() {
    if (!material) material = MakeMaterial("UI/Default");
    return material;
  }
  // Set by a control that uses this graphic for its state tint.
  Color transitionTint = Color::White();

  RectTransform* GetRectTransform() const { return rect_; }
  // Colour with the control tint and the groups' alpha applied.
  Color DrawColor(float groupAlpha) const;
  virtual void Populate(DrawList& list, const WidgetDraw& draw) = 0;

 protected:
  void OnAttached() override;

 private:
  RectTransform* rect_ = nullptr;
};

}  // namespace zen
