// Turning cards: a press of the pointer (a mouse click or a touch) casts a
// ray from the main camera through the press, and the card it meets turns.
// The keys take the same path: the arrow keys move a cursor over the board,
// Space (or Enter) presses at the cursor card's place on the screen.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace zen::Memory {

class MemoryCard;

class ClickController : public Behaviour {
 public:
  static constexpr float kRayLength = 100;

  // The keyboard cursor; shown from the first key press.
  Ref<GameObject> cursor;

  // The one way a card is turned: a press at a screen point (pixels, y
  // counted from the bottom). Returns the card that was met, or null.
  MemoryCard* PressAt(Vec3 screen);
  // Moves the cursor to the nearest card on the screen in `direction`
  // (screen axes, y up); the first move only shows it.
  void MoveCursor(Vec2 direction);
  MemoryCard* CursorCard() const;
  // Where a card stands on the screen (pixels, y from the bottom).
  Vec3 ScreenPointOf(const MemoryCard& card) const;

  void Update() override;
  void OnDisable() override;

 private:
  void PlaceCursor();
  Ref<MemoryCard> cursorCard_;
};

}  // namespace zen::Memory
