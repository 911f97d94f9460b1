/*
 * Works out one visual state from the interactable flags and the pointer flags, then writes it to
 * a target graphic as a tint or a replacement sprite. ApplyState recomputes the state at each
 * call, so nothing has to announce a change.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace zen {

void Selectable::OnAttached() {
  rect_ = gameObject->GetComponent<RectTransform>();
  // Adds the rectangle if the object has none, so rect_ is set from here on.
  if (!rect_) rect_ = gameObject->AddComponent<RectTransform>();
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject->GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* g = gameObject; g; g = g->Parent()) {
    // Tested before the canvas check, so a group on the canvas object itself still counts.
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && !cg->interactable) return false;
    if (g->GetComponent<Canvas>()) break;
  }
  return true;
}

SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  // Disabled wins over the pointer. A held press dragged off the control shows Normal, and so does
  // a pointer held down from elsewhere.
  if (hover_ && !held_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = Target();
  if (!g) return;
  SelectionState st = CurrentState();
  if (transition == Transition::ColorTint) {
    switch (st) {
      case SelectionState::Normal: g->transitionTint = colors.normalColor; break;
      case SelectionState::Highlighted: g->transitionTint = colors.highlightedColor; break;
      case SelectionState::Pressed: g->transitionTint = colors.pressedColor; break;
      case SelectionState::Disabled: g->transitionTint = colors.disabledColor; break;
    }
  } else if (transition == Transition::SpriteSwap) {
    g->transitionTint = Color::White();
    if (auto* img = dynamic_cast<Image*>(g)) {
      switch (st) {
        // A null override makes the image fall back to its own sprite; an unset state sprite does
        // the same.
        case SelectionState::Normal: img->overrideSprite = nullptr; break;
        case SelectionState::Highlighted: img->overrideSprite = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: img->overrideSprite = spriteState.pressedSprite; break;
        case SelectionState::Disabled: img->overrideSprite = spriteState.disabledSprite; break;
      }
    }
  } else {
    g->transitionTint = Color::White();
  }
}

}  // namespace zen
