// A push button: a click (a press and its release both on the button, while
// it is interactable) calls the `onClick` handlers in the order they were
// added. A press on a button is taken from the world (see presentation.h).
#pragma once

#include "engine/ui/selectable.h"
#include "engine/core/signal.h"

namespace zen {

class Button : public Selectable {
 public:
  Signal<> onClick;
  // Clicks so far (handy in tests and tools).
  int ClickCount() const { return clicks_; }
  // As if the player clicked it: does nothing unless interactable.
  void Press();

  void OnPointerUp(bool inside) override;

 private:
  int clicks_ = 0;
};

}  // namespace zen
