// A highlight under the mouse: while a mouse pointer rests over an object's
// collider, and the object takes presses just then, its picture shows lit
// (brightened, with the warm glow the machine's winning symbols have). It
// follows the picture the object shows (a button's pressed picture too).
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace zen {

class HoverHighlight : public Behaviour {
 public:
  // Whether a press would reach the object now (empty: always); a button
  // that a panel holds shows no highlight.
  std::function<bool()> allowed;

  // The pointer is over the object, and whether the highlight shows.
  bool PointerOver() const { return over_; }
  bool Lit() const { return lit_; }

  void OnMouseEnter() override { over_ = true; }
  void OnMouseExit() override { over_ = false; }
  void LateUpdate() override;
  void OnDisable() override;

 private:
  SpriteRenderer* Overlay();

  bool over_ = false;
  bool lit_ = false;
  Ref<SpriteRenderer> overlay_;
  SpritePtr shown_;  // the picture the overlay was lit from
};

// Gives every object of the world (hidden ones too) that is pressed through
// its collider, shows a picture and is one `isButton` accepts, a highlight
// with `allowed` (objects that have one keep theirs).
void AddHoverHighlights(const std::function<bool(const GameObject&)>& isButton, const std::function<bool()>& allowed);

}  // namespace zen
