// One card of the memory board. The card's renderer draws its back with the
// first material and its face picture with the second; "Flip_show" turns it
// face up and "Flip_hide" face down; its audio source holds the flip sound.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace zen::Memory {

class Logic;

class MemoryCard : public Behaviour {
 public:
  // The camera's aspect the board is framed for (width / height).
  static constexpr float kBoardAspect = 0.5859375f;

  int cardnumber = 0;
  Ref<Logic> logic;
  bool selected = false;
  bool winner = false;
  int cardValue = 0;
  Ref<GameObject> Cameraa;

  void SetMemorycard(TexturePtr t, int number, int value);
  // Turns the card face up and hands it to the rules; a card already up
  // stays as it is.
  void Show();
  void Hide();
  void RemoveCard();

  void Start() override;

 private:
  Routine Remove();
};

}  // namespace zen::Memory
