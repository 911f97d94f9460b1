// The data side of the playing cards: named rectangles of an atlas
// (`CardShape`, `CardAtlas`), what every card of a deck shares
// (`CardStock`), the definition of one card (`CardDef`), decks with their
// reset, shuffle and draw (`CardDeck`, `DeckStandard`) and the description
// of an atlas layout (`AtlasDesc`). Nothing here draws; the mesh builder
// (card.h) reads a definition, its stock and its atlas.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace zen {

// A named rectangle inside a texture, in normalised texture coordinates
// with (0, 0) at the lower left.
struct CardShape {
  std::string Id;
  TexturePtr Image;
  Vec2 Min{0, 0};
  Vec2 Max{1, 1};

  Vec2 UV0() const { return {Min.x, Max.y}; }  // top left
  Vec2 UV1() const { return {Max.x, Max.y}; }  // top right
  Vec2 UV2() const { return {Max.x, Min.y}; }  // bottom right
  Vec2 UV3() const { return {Min.x, Min.y}; }  // bottom left
};

class CardAtlas : public Component {
 public:
  std::vector<CardShape> ShapeList;

  // The first shape with exactly this id; none for an empty id.
  const CardShape* FindById(std::string_view id) const;
};

// What all cards of a deck share: paper, back, size, corners, material.
class CardStock : public Component {
 public:
  static constexpr float MinSize = 0.01f;

  int Smooth = 2;        // extra vertices on each rounded corner arc
  std::string Back;      // shape id of the back picture
  std::string Paper;     // shape id of the face paper
  Vec2 Size;             // full width and height in scene units
  float CornerSize = 0;  // below 1 % of the larger side, corners are square
  Vec2 Border;           // face-area inset, also the corner radii
  MaterialPtr DefaultMaterial;
  bool TwoSided = true;

  // Repairs bad sizes in place and logs missing paper or back names.
  void Validate();
};

// One card. Shared by reference: a deck holding a card twice holds the
// same record twice.
struct CardDef {
  CardDef() = default;
  CardDef(CardAtlas* atlas, CardStock* stock, std::string text, std::string symbol, int pattern)
      : Atlas(atlas), Stock(stock), Text(std::move(text)), Symbol(std::move(symbol)), Pattern(pattern) {}

  Ref<CardAtlas> Atlas;
  Ref<CardStock> Stock;
  std::string Text;    // corner index: "A", "2" ... "10", "J", "Q", "K"
  std::string Symbol;  // suit: "Heart", "Spade", "Diamond" or "Club"
  int Pattern = 0;     // 0: no pips; 1 to 10: a row of the pip table
  std::string Image;   // a picture (the court cards')
  bool FullImage = false;
};
using CardDefPtr = std::shared_ptr<CardDef>;

// A card set up by hand in a scene.
class CardDefinition : public Component {
 public:
  CardDefPtr Data;
};

struct DeckItem {
  int Count = 1;
  CardDefPtr Card;
};

// A deck: a recipe (`m_itemList`) and a draw pile whose last card is the top.
class CardDeck : public Behaviour {
 public:
  // Fills the recipe; leaves the pile alone.
  virtual void Initialize() {}
  // Refills the pile from the recipe, in recipe order.
  void Reset();
  // Puts the pile in a uniformly random order.
  void Shuffle();
  // The top card, taken off the pile; none when the pile is empty.
  CardDefPtr Pop();

  const std::vector<DeckItem>& Items() const { return m_itemList; }
  const std::vector<CardDefPtr>& Pile() const { return m_cards; }
  // Tests and tools set a recipe directly.
  void SetItems(std::vector<DeckItem> items) { m_itemList = std::move(items); }

 protected:
  std::vector<DeckItem> m_itemList;

 private:
  std::vector<CardDefPtr> m_cards;
};

// The 52 cards of a standard deck, hearts, spades, diamonds, clubs, each
// from the ace to the king.
class DeckStandard : public CardDeck {
 public:
  Ref<CardAtlas> Atlas;
  Ref<CardStock> Stock;

  void Initialize() override;
};

// How source pictures are laid out in one atlas texture. The game carries
// only its check.
class AtlasDesc : public Component {
 public:
  struct Item {
    std::string AtlasShape;
    TexturePtr Image;
    float BorderPixels = 0;
  };
  Ref<CardAtlas> Atlas;
  TexturePtr Target;
  int Padding = 0;
  std::vector<Item> List;

  // An error text, or none when the description is usable.
  std::optional<std::string> Validate() const;
};

// The suits in deck order, and their picture prefixes.
inline constexpr std::string_view kCardSuits[4] = {"Heart", "Spade", "Diamond", "Club"};
inline constexpr std::string_view kCardSuitPrefixes[4] = {"H-", "S-", "D-", "C-"};

}  // namespace zen
