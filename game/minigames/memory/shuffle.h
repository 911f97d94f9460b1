// The memory board's builder: three cards of every face, shuffled and laid
// face down in three columns; at the end of the game it greys all but the
// winning three and turns the rest face up one by one.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace zen::Memory {

class MemoryCard;

class Shuffle : public Behaviour {
 public:
  struct Card {
    int number = 0;
    TexturePtr texture;
    int cardValue = 0;
    Card(int n, TexturePtr t, int value) : number(n), texture(std::move(t)), cardValue(value) {}
  };

  // The greyed look of the cards that did not win.
  static constexpr Color kLoserColor{0.5f, 0.5f, 0.5f, 0.5f};
  static constexpr float kRevealDelay = 1.0f;
  static constexpr float kRevealStep = 0.3f;

  TemplateRef memorycard;
  std::vector<TexturePtr> cards;
  std::vector<int> value;
  std::vector<Card> cardslist;
  std::vector<Ref<MemoryCard>> allMemoryCard;

  void ShuffleCards();
  void SpawnCards();
  Routine ShowAllMemoryCard();

  void Start() override;
};

}  // namespace zen::Memory
