/*
 * Turns a release inside the button, or a direct Press, into one counted click.
 */
#include "engine/ui/button.h"

namespace zen {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  ++clicks_;
  onClick.Invoke();
}

void Button::OnPointerUp(bool inside) {
  if (inside) Press();
}

}  // namespace zen
