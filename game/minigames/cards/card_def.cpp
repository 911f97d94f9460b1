/*
 * Supplies the mesh builder with shapes and card definitions, and the game with a draw pile. For a
 * standard deck the order of calls is Initialize to write the recipe, Reset to fill the pile from
 * it, Shuffle, then Pop for each card.
 */
#include "game/minigames/cards/card_def.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace zen {

const CardShape* CardAtlas::FindById(std::string_view id) const {
  if (id.empty()) return nullptr;
  for (const CardShape& s : ShapeList)
    if (s.Id == id) return &s;
  return nullptr;
}

void CardStock::Validate() {
  if (Smooth < 0) Smooth = 0;
  if (Size.x < MinSize) Size.x = MinSize;
  if (Size.y < MinSize) Size.y = MinSize;
  const float cap = 0.25f * std::min(Size.x, Size.y);
  // For a size of 2 by 3 the cap is 0.5, and a CornerSize under 0.03 sets Smooth to 0, which makes
  // the builder draw square corners.
  if (CornerSize > cap) CornerSize = cap;
  if (CornerSize < 0.01f * std::max(Size.x, Size.y)) Smooth = 0;
  if (Paper.empty()) Log::Error("Paper must be set to a valid shape from your atlas.");
  if (TwoSided && Back.empty()) Log::Error("Back must be set to a valid shape from your atlas.");
}

void CardDeck::Reset() {
  m_cards.clear();
  for (const DeckItem& item : m_itemList)
    for (int k = 0; k < item.Count; ++k) m_cards.push_back(item.Card);
}

// Each step draws from the cards not yet placed, so every order of the pile
// is equally likely: a double-or-nothing game must not favour any card.
void CardDeck::Shuffle() {
  const int n = static_cast<int>(m_cards.size());
  for (int i = 0; i + 1 < n; ++i) {
    // j may equal i, so a card can keep its place; without that some orders could never occur.
    const int j = Random::Range(i, n);
    if (j != i) std::swap(m_cards[i], m_cards[j]);
  }
}

CardDefPtr CardDeck::Pop() {
  if (m_cards.empty()) return nullptr;
  CardDefPtr top = std::move(m_cards.back());
  m_cards.pop_back();
  return top;
}

void DeckStandard::Initialize() {
  CardAtlas* atlas = Atlas.get();
  Log::Info(Str("Atlas = ", atlas ? atlas->gameObject->name : std::string()));
  static const char* const kTexts[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  static const char* const kCourts[3] = {"Jack", "Queen", "King"};
  std::vector<DeckItem> items;
  items.reserve(52);
  for (int suit = 0; suit < 4; ++suit) {
    for (int position = 1; position <= 13; ++position) {
      const int pattern = position <= 10 ? position : 0;
      auto card = std::make_shared<CardDef>(atlas, Stock.get(), kTexts[position - 1], std::string(kCardSuits[suit]),
                                            pattern);
      // Suit 0 at position 12 gives "H-Queen". FullImage stays false, so the builder uses the
      // picture as a half and draws it twice.
      if (position > 10) card->Image = std::string(kCardSuitPrefixes[suit]) + kCourts[position - 11];
      items.push_back(DeckItem{1, std::move(card)});
    }
  }
  // Replaces the whole recipe, so calling this again does not double the deck.
  m_itemList = std::move(items);
}

std::optional<std::string> AtlasDesc::Validate() const {
  if (!Atlas) return "Atlas property is not set.";
  if (List.empty()) return "List of shapes is empty.";
  return std::nullopt;
}

}  // namespace zen
