// The memory game's rules: every turned card is kept in turning order; the
// first face with three cards up ends the game and pays its value through
// MemoryScore.
#pragma once

#include <array>

#include "engine/core/behaviour.h"
#include "game/minigames/memory/memory_rules.h"
#include "game/slots/score_holders.h"

namespace zen::Memory {

class MemoryCard;

class Logic : public Behaviour {
 public:
  std::array<Ref<MemoryCard>, memory::kMaxTurnedCards> cards{};
  int setsofcards = 0;
  int nroftries = 0;
  int cardsOpen = 0;
  int numMatchedCards = 0;
  int winScore = 0;
  MemoryScore memoryScore;

  void CheckCards(MemoryCard* mc);
  void CountCards(MemoryCard* mc);
  void SetWinners(MemoryCard* mc);
  void GameEnd();
  // Operations on the first two turned cards, kept for pair boards; the
  // three-of-a-kind game does not use them.
  void CardsMatching();
  void CardsNotMatching();
  void SetSetsOfCards(int i) { setsofcards = i; }

  bool Ended() const { return ended_; }

 private:
  bool ended_ = false;
};

}  // namespace zen::Memory
