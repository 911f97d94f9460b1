/*
 * Builds the board and later reveals it. Start checks the limits and lists three copies of each
 * face, ShuffleCards puts them in random order, and SpawnCards places them and remembers them in
 * allMemoryCard. Logic::GameEnd starts ShowAllMemoryCard, which works through that same list.
 */
#include "game/minigames/memory/shuffle.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/animation.h"
#include "game/minigames/memory/logic.h"
#include "game/minigames/memory/memory_card.h"
#include "game/minigames/memory/memory_rules.h"

namespace zen::Memory {

void Shuffle::Start() {
  // A board past the rules' limit would overrun the list of turned cards, so
  // it is refused before anything is dealt.
  if (const std::string why = memory::CheckBoard(static_cast<int>(cards.size()), static_cast<int>(value.size()));
      !why.empty()) {
    Log::Error(Str("Memory game: the board cannot be dealt: ", why, "."));
    return;
  }
  for (size_t i = 0; i < cards.size(); ++i) {
    // The index i becomes the card's number, which is how Logic tells that two cards show the same
    // face.
    for (int k = 0; k < memory::kCopiesPerFace; ++k) cardslist.emplace_back(static_cast<int>(i), cards[i], value[i]);
  }
  if (!cards.empty()) ShuffleCards();
}

void Shuffle::ShuffleCards() {
  const int n = static_cast<int>(cardslist.size());
  if (GameObject* cam = GameObject::Find("Main Camera")) {
    if (auto* logic = cam->GetComponent<Logic>()) logic->setsofcards = static_cast<int>(cards.size());
  }
  std::vector<Card> shuffled;
  shuffled.reserve(cardslist.size());
  int a = n;
  for (int i = 0; i < n; ++i) {
    // Draws without putting back: a is the number of cards still in the list, so k must stay below
    // it. It shrinks with each erase, and every card moves over exactly once.
    const int k = Random::Range(0, a);
    shuffled.push_back(cardslist[k]);
    cardslist.erase(cardslist.begin() + k);
    a -= 1;
  }
  cardslist = std::move(shuffled);
  SpawnCards();
}

void Shuffle::SpawnCards() {
  const int n = static_cast<int>(cardslist.size());
  for (int j = 0; j < n; ++j) {
    GameObject* g = Instantiate(memorycard, memory::CardPlace(j, n));
    // A card that cannot be made leaves its place empty; the others keep theirs, since the place
    // depends only on j and n.
    if (!g) continue;
    MemoryCard* mc = g->GetComponentInChildren<MemoryCard>();
    if (!mc) continue;
    const Card& c = cardslist[j];
    mc->SetMemorycard(c.texture, c.number, c.cardValue);
    allMemoryCard.emplace_back(mc);
  }
}

Routine Shuffle::ShowAllMemoryCard() {
  co_await Seconds(kRevealDelay);
  for (const Ref<MemoryCard>& ref : allMemoryCard) {
    MemoryCard* mc = ref.get();
    // Cards that are already up are greyed too, unless they won.
    if (!mc || mc->winner) continue;
    if (auto* r = mc->GetComponent<MeshRenderer>(); r && r->materials.size() > 1 && r->materials[1]) {
      r->materials[1]->color = kLoserColor;
    }
  }
  for (size_t i = 0; i < allMemoryCard.size(); ++i) {
    // The reference is looked up anew after each wait, as a card may have gone meanwhile.
    MemoryCard* mc = allMemoryCard[i].get();
    if (!mc || mc->selected) continue;
    // Plays the flip directly instead of calling Show, so the reveal neither sounds nor counts as
    // a turn. With 27 cards and 3 up, the whole reveal takes 1.0 + 24 * 0.3 = 8.2 seconds.
    if (auto* a = mc->GetComponent<Animation>()) a->Play("Flip_show");
    co_await Seconds(kRevealStep);
  }
}

}  // namespace zen::Memory
