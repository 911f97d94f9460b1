/*
 * Records each turned card and decides when the game is over. MemoryCard::Show hands a card to
 * CheckCards, which stores it, counts its face and, on the third copy, marks the winners and calls
 * GameEnd. GameEnd then stops the input, starts the reveal, passes on the coins and wakes the end
 * screen.
 */
#include "game/minigames/memory/logic.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/minigames/memory/click_controller.h"
#include "game/minigames/memory/memory_card.h"
#include "game/minigames/memory/memory_score_info.h"
#include "game/minigames/memory/shuffle.h"

namespace zen::Memory {

void Logic::CheckCards(MemoryCard* mc) {
  if (!mc) return;
  // The list has room for every turn a legal board can take; a board set up
  // past the limit is refused when it is dealt, so this only guards the list.
  if (cardsOpen >= static_cast<int>(cards.size())) {
    Log::Error(Str("Memory game: more than ", cards.size(), " cards turned; the turn is not counted."));
    return;
  }
  cards[cardsOpen] = mc;
  // CountCards runs before cardsOpen grows, so its loop goes up to and including cardsOpen to take
  // in the new card. With faces 5, 2, 5 up and another 5 turned, it looks at places 0 to 3 and
  // finds three.
  CountCards(mc);
  cardsOpen += 1;
  Log::Info(Str("Broj karata koje se poklapaju: ", numMatchedCards));
  nroftries += 1;
  if (numMatchedCards == memory::kCopiesPerFace) {
    // The winners are marked and winScore is set before GameEnd, because the reveal skips winners
    // and the end screen reads winScore.
    SetWinners(mc);
    winScore = mc->cardValue;
    GameEnd();
  }
}

void Logic::CountCards(MemoryCard* mc) {
  numMatchedCards = 0;
  // The second bound keeps the index inside the array when the last place has just been filled.
  for (int i = 0; i <= cardsOpen && i < static_cast<int>(cards.size()); ++i) {
    if (MemoryCard* c = cards[i].get(); c && c->cardnumber == mc->cardnumber) ++numMatchedCards;
  }
}

void Logic::SetWinners(MemoryCard* mc) {
  for (int i = 0; i < cardsOpen; ++i) {
    if (MemoryCard* c = cards[i].get(); c && c->cardnumber == mc->cardnumber) c->winner = true;
  }
}

void Logic::GameEnd() {
  ended_ = true;
  GameObject* cam = GameObject::Find("Main Camera");
  if (cam) {
    if (auto* click = cam->GetComponent<ClickController>()) click->SetEnabled(false);
    if (auto* shuffle = cam->GetComponent<Shuffle>()) shuffle->StartRoutine(shuffle->ShowAllMemoryCard());
  }
  Log::Info(Str("Game has ended, number of tries: ", nroftries));
  memoryScore.setCoins(static_cast<float>(winScore));
  Log::Info(Str("dobili ste: ", winScore));
  // "GameFinished" goes to the UI root and everything below it.
  if (GameObject* ui = GameObject::Find("UI Root")) {
    for (MemoryScoreInfo* info : ui->GetComponentsInChildren<MemoryScoreInfo>()) info->GameFinished();
  }
}

// ShuffleCards sets setsofcards to the number of faces; each call here takes one off, and reaching
// zero ends the game.
void Logic::CardsMatching() {
  for (int i = 0; i < 2; ++i) {
    if (MemoryCard* c = cards[i].get()) c->RemoveCard();
  }
  setsofcards -= 1;
  if (setsofcards == 0) GameEnd();
}

void Logic::CardsNotMatching() {
  for (int i = 0; i < 2; ++i) {
    if (MemoryCard* c = cards[i].get()) c->Hide();
  }
}

}  // namespace zen::Memory
