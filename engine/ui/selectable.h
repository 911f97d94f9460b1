// The base of the widget controls (Button, Dropdown): interactable or not,
// and a visual state (normal, highlighted under the pointer, pressed,
// disabled) shown on a target graphic by a colour tint or by swapping its
// sprite. The UI event routing (see presentation.h) drives the state.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/texture.h"

namespace zen {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
};

struct SpriteState {
  SpritePtr highlightedSprite;
  SpritePtr pressedSprite;
  SpritePtr disabledSprite;
};

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  // The graphic that shows the state; the object's own graphic when unset.
  Ref<Graphic> targetGraphic;

  RectTransform* GetRectTransform() const { return rect_; }
  // Interactable and not switched off by a canvas group above.
  bool IsInteractable() const;
  SelectionState CurrentState() const;
  bool IsPressed() const { return pressed_ && held_ && hover_; }
  bool IsHighlighted() const { return hover_; }

  // Event routing calls these.
  virtual void OnPointerDown() {}
  // The press that began on this control ended; `inside`: over it.
  virtual void OnPointerUp(bool /*inside*/) {}
  // A press landed elsewhere while this control had an overlay open.
  virtual void OnPressOutside() {}
  // The overlay of this control was hit (see Canvas::AddOverlay).
  virtual void OnOverlayPointerDown(Vec2 /*screen*/) {}
  virtual void OnOverlayPointerUp(Vec2 /*screen*/) {}

  // Layout pass, before anything of the object draws: applies the state.
  virtual void ApplyState();
  // Controls that draw themselves (dropdown) do it here.
  virtual bool DrawsItself() const { return false; }
  virtual void Populate(DrawList& /*list*/, const WidgetDraw& /*draw*/) {}
  virtual void PopulateOverlay(DrawList& /*list*/, const Canvas& /*canvas*/) {}
  virtual bool OverlayContains(Vec2 /*screen*/) const { return false; }

  // State flags kept by the event routing.
  void SetPointerState(bool hover, bool pressed, bool held) {
    hover_ = hover;
    pressed_ = pressed;
    held_ = held;
  }
  bool PressStartedHere() const { return pressed_; }

 protected:
  void OnAttached() override;
  void OnDisable() override { hover_ = pressed_ = held_ = false; }
  Graphic* Target() const;

 private:
  RectTransform* rect_ = nullptr;
  bool hover_ = false, pressed_ = false, held_ = false;
};

}  // namespace zen
