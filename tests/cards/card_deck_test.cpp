// Card definitions, the atlas look-up, the stock's repairs and the deck:
// reset, pop, the standard 52 and a shuffle that favours no order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/minigames/cards/card_def.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Checks the card data and the deck without loading the game's scene: atlases, stocks and decks
// are added as components to bare game objects. A deck keeps records of a card and a count; Reset
// lays them out in order as the pile, Shuffle reorders that pile in place and Pop takes from its
// back. New records therefore reach the pile only after a Reset. The fixture starts the log
// capture because Validate and Initialize report through the engine's log, where the tests read
// it.
class CardDataTest : public ::testing::Test {
 protected:
  CardDataTest() : engine(QuietOptions()) { engine.log().StartCapture(); }
  Engine engine;
};

TEST_F(CardDataTest, FindByIdTakesTheFirstExactMatchAndNeverAnEmptyId) {
  auto* atlas = GameObject::Create("Atlas")->AddComponent<CardAtlas>();
  // Min.x tells the entries apart, so the test can see which of the two equal ids was found.
  atlas->ShapeList = {{"", nullptr, {0, 0}, {1, 1}},
                      {"Heart", nullptr, {0.1f, 0}, {1, 1}},
                      {"Heart", nullptr, {0.2f, 0}, {1, 1}},
                      {"heart2", nullptr, {0.3f, 0}, {1, 1}}};
  // The list does hold a shape with an empty id, yet an unset name must not pick it up.
  EXPECT_EQ(atlas->FindById(""), nullptr);
  ASSERT_NE(atlas->FindById("Heart"), nullptr);
  EXPECT_FLOAT_EQ(atlas->FindById("Heart")->Min.x, 0.1f);
  // This id differs from "Heart" by case and is only the beginning of "heart2", so neither a loose
  // comparison nor a prefix match may slip in.
  EXPECT_EQ(atlas->FindById("heart"), nullptr);
  EXPECT_EQ(atlas->FindById("Club"), nullptr);
}

TEST_F(CardDataTest, ShapeCornersAreTheRectangleCornersClockwiseFromTopLeft) {
  // Four different numbers make a swapped corner visible. Top means the larger v, so the top left
  // corner is Min.x with Max.y: 0.1, 0.9.
  CardShape s{"x", nullptr, {0.1f, 0.2f}, {0.5f, 0.9f}};
  EXPECT_EQ(s.UV0(), (Vec2{0.1f, 0.9f}));
  EXPECT_EQ(s.UV1(), (Vec2{0.5f, 0.9f}));
  EXPECT_EQ(s.UV2(), (Vec2{0.5f, 0.2f}));
  EXPECT_EQ(s.UV3(), (Vec2{0.1f, 0.2f}));
  // A new shape covers the whole texture.
  CardShape fresh;
  EXPECT_EQ(fresh.Min, (Vec2{0, 0}));
  EXPECT_EQ(fresh.Max, (Vec2{1, 1}));
}

TEST_F(CardDataTest, ValidateRepairsSizesAndLogsMissingNames) {
  // The fields up to twoSided are set on the stock, the want fields are what Validate must leave
  // there, and errors lists the exact error lines in order.
  struct Case {
    const char* what;
    Vec2 size;
    float corner;
    int smooth;
    std::string paper, back;
    bool twoSided;
    Vec2 wantSize;
    float wantCorner;
    int wantSmooth;
    std::vector<std::string> errors;
  };
  const std::string paperError = "Paper must be set to a valid shape from your atlas.";
  const std::string backError = "Back must be set to a valid shape from your atlas.";
  // The corner is capped at a quarter of the shorter side: 2 / 4 = 0.5 for the 0.9 corner. For the
  // thin card the width is raised first, from 0.005 to 0.01, and the cap then gives 0.0025; the
  // other order would give 0.00125. A very small corner keeps its size but loses its smoothing, as
  // 0.02 shows against 0.2.
  const std::vector<Case> cases = {
      {"a sound stock is left alone", {2.5f, 3.5f}, 0.2f, 2, "P", "B", true, {2.5f, 3.5f}, 0.2f, 2, {}},
      {"a thin card is widened, its corner capped and squared", {0.005f, 2}, 0.3f, 2, "P", "B", true, {0.01f, 2},
       0.0025f, 0, {}},
      {"negative smoothing becomes none", {2, 3}, 0.2f, -3, "P", "B", true, {2, 3}, 0.2f, 0, {}},
      {"a corner over a quarter of the short side is capped", {2, 3}, 0.9f, 3, "P", "B", true, {2, 3}, 0.5f, 3, {}},
      {"a tiny corner squares the card", {2, 3}, 0.02f, 3, "P", "B", true, {2, 3}, 0.02f, 0, {}},
      {"missing paper and back are both logged", {2, 3}, 0.2f, 2, "", "", true, {2, 3}, 0.2f, 2,
       {paperError, backError}},
      {"a one-sided stock needs no back", {2, 3}, 0.2f, 2, "P", "", false, {2, 3}, 0.2f, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The capture is restarted for each case, so that errors of the case before are not counted
    // again.
    engine.log().StartCapture();
    auto* stock = GameObject::Create("Stock")->AddComponent<CardStock>();
    stock->Size = c.size;
    stock->CornerSize = c.corner;
    stock->Smooth = c.smooth;
    stock->Paper = c.paper;
    stock->Back = c.back;
    stock->TwoSided = c.twoSided;
    stock->Validate();
    EXPECT_FLOAT_EQ(stock->Size.x, c.wantSize.x);
    EXPECT_FLOAT_EQ(stock->Size.y, c.wantSize.y);
    EXPECT_FLOAT_EQ(stock->CornerSize, c.wantCorner);
    EXPECT_EQ(stock->Smooth, c.wantSmooth);
    std::vector<std::string> errors;
    // Lines of other levels are left out, so a note or a warning does not break the comparison.
    for (const LogLine& l : engine.log().Captured())
      if (l.level == LogLevel::Error) errors.push_back(l.text);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST_F(CardDataTest, AtlasDescNeedsAnAtlasAndShapes) {
  auto* desc = GameObject::Create("Desc")->AddComponent<AtlasDesc>();
  // Both parts are missing here, but only the atlas is reported: the checks run in order and stop
  // at the first problem.
  EXPECT_EQ(desc->Validate(), "Atlas property is not set.");
  desc->Atlas = GameObject::Create("Atlas")->AddComponent<CardAtlas>();
  EXPECT_EQ(desc->Validate(), "List of shapes is empty.");
  desc->List.push_back({"Heart", nullptr, 2});
  // An empty optional is the sign for valid; any text is an error.
  EXPECT_EQ(desc->Validate(), std::nullopt);
}

TEST_F(CardDataTest, StandardDeckHoldsFiftyTwoCardsHeartAceFirstClubKingOnTop) {
  // The object's name matters, because Initialize logs it and the test looks for it below.
  GameObject* atlasObject = GameObject::Create("My Atlas");
  auto* atlas = atlasObject->AddComponent<CardAtlas>();
  auto* stock = atlasObject->AddComponent<CardStock>();
  auto* deck = GameObject::Create("Deck")->AddComponent<DeckStandard>();
  deck->Atlas = atlas;
  deck->Stock = stock;
  deck->Initialize();
  EXPECT_TRUE(engine.log().Contains("Atlas = My Atlas"));
  ASSERT_EQ(deck->Items().size(), 52u);
  EXPECT_TRUE(deck->Pile().empty()) << "Initialize leaves the pile alone";

  const char* texts[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  const char* courts[3] = {"Jack", "Queen", "King"};
  const char* prefixes[4] = {"H-", "S-", "D-", "C-"};
  const char* suits[4] = {"Heart", "Spade", "Diamond", "Club"};
  for (int k = 0; k < 52; ++k) {
    // Whole-number division gives the suit and the remainder the place in it. For k = 25 that is
    // suit 1 and position 13, the King of Spades, with image "S-King".
    const int suit = k / 13, position = k % 13 + 1;
    const DeckItem& item = deck->Items()[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(item.Count, 1);
    ASSERT_TRUE(item.Card);
    EXPECT_EQ(item.Card->Symbol, suits[suit]);
    EXPECT_EQ(item.Card->Text, texts[position - 1]);
    // Number cards and the ace carry their pip count. Court cards have 0 and name an image in its
    // place.
    EXPECT_EQ(item.Card->Pattern, position <= 10 ? position : 0);
    // The courts are indexed only above position 10; for lower cards position - 11 would be
    // negative.
    EXPECT_EQ(item.Card->Image, position <= 10 ? std::string() : std::string(prefixes[suit]) + courts[position - 11]);
    EXPECT_FALSE(item.Card->FullImage);
    EXPECT_EQ(item.Card->Atlas.get(), atlas);
    EXPECT_EQ(item.Card->Stock.get(), stock);
  }

  deck->Reset();
  EXPECT_EQ(deck->Pile().front()->Symbol, "Heart");
  EXPECT_EQ(deck->Pile().front()->Text, "A");
  // The pile was laid out in record order, so the back is record 51, the last one.
  CardDefPtr top = deck->Pop();
  EXPECT_EQ(top->Symbol, "Club");
  EXPECT_EQ(top->Text, "K");
  // These 51 pops and the one above empty the pile.
  for (int i = 1; i < 52; ++i) EXPECT_NE(deck->Pop(), nullptr);
  EXPECT_EQ(deck->Pop(), nullptr) << "the 53rd pop finds the pile empty";
  // Popping does not use up the records, so a reset can fill the pile again.
  deck->Reset();
  EXPECT_EQ(deck->Pile().size(), 52u);
}

TEST_F(CardDataTest, ResetRepeatsARecordByItsCountAndSkipsACountOfZero) {
  auto* deck = GameObject::Create("Deck")->AddComponent<CardDeck>();
  auto a = std::make_shared<CardDef>(nullptr, nullptr, "A", "Heart", 1);
  auto b = std::make_shared<CardDef>(nullptr, nullptr, "2", "Heart", 2);
  auto c = std::make_shared<CardDef>(nullptr, nullptr, "3", "Heart", 3);
  // The counts 3, 0 and 1 give the pile a, a, a, c. Repeats are the same card object, not copies,
  // which is why the pointers can be compared.
  deck->SetItems({{3, a}, {0, b}, {1, c}});
  deck->Reset();
  ASSERT_EQ(deck->Pile().size(), 4u);
  EXPECT_EQ(deck->Pile()[0], a);
  EXPECT_EQ(deck->Pile()[1], a);
  EXPECT_EQ(deck->Pile()[2], a);
  EXPECT_EQ(deck->Pile()[3], c);
  deck->Reset();
  EXPECT_EQ(deck->Pile().size(), 4u) << "a reset starts the pile afresh";
}

TEST_F(CardDataTest, ShuffleKeepsTheCardsAndLeavesTinyPilesAlone) {
  auto* deck = GameObject::Create("Deck")->AddComponent<CardDeck>();
  // The pile has not been filled yet, so this shuffle meets zero cards.
  deck->Shuffle();
  EXPECT_TRUE(deck->Pile().empty());
  auto one = std::make_shared<CardDef>(nullptr, nullptr, "A", "Heart", 1);
  deck->SetItems({{1, one}});
  deck->Reset();
  deck->Shuffle();
  ASSERT_EQ(deck->Pile().size(), 1u);
  EXPECT_EQ(deck->Pile()[0], one);

  std::vector<DeckItem> items;
  // Counts alternate between 1 and 2, so 20 records make 30 cards, ten of them twice.
  for (int i = 0; i < 20; ++i) items.push_back({1 + i % 2, std::make_shared<CardDef>(nullptr, nullptr, "x", "Club", i)});
  deck->SetItems(items);
  deck->Reset();
  std::vector<CardDefPtr> before = deck->Pile();
  deck->Shuffle();
  std::vector<CardDefPtr> after = deck->Pile();
  // A fair shuffle leaves this pile unchanged with a chance of 2^10 in 30!, which is less than one
  // in 10^29.
  EXPECT_NE(before, after);
  // Sorting by pointer removes the order, so equal lists mean that no card was lost, added or
  // exchanged.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

// The 24 orders of four cards over 240,000 shuffles: the chi-square statistic
// against equal counts stays below the 0.1 % critical value for 23 degrees
// of freedom (49.73). The same statistic for a shuffle that draws over the
// whole pile at every step is far above it, so the test can tell the two
// apart.
double ChiSquare(const std::map<std::vector<int>, int>& counts, int trials, int orders) {
  // The cast avoids whole-number division. Here 240,000 / 24 gives 10,000 for each order.
  const double expected = static_cast<double>(trials) / orders;
  double chi = 0;
  // An order seen 10,100 times adds 100 x 100 / 10,000 = 1.
  for (const auto& [order, n] : counts) chi += (n - expected) * (n - expected) / expected;
  // Such an order has no entry in the map, so the loop misses it; its share is (0 - expected)² /
  // expected, which is just expected.
  chi += (orders - static_cast<int>(counts.size())) * expected;  // orders never seen
  return chi;
}

TEST_F(CardDataTest, ShuffleGivesEveryOrderTheSameChance) {
  auto* deck = GameObject::Create("Deck")->AddComponent<CardDeck>();
  std::vector<DeckItem> items;
  // The pattern serves as the card's number, so an order can be read back as a list such as 2, 0,
  // 3, 1.
  for (int i = 0; i < 4; ++i) items.push_back({1, std::make_shared<CardDef>(nullptr, nullptr, "x", "Heart", i)});
  deck->SetItems(items);
  constexpr int kTrials = 240000;
  std::map<std::vector<int>, int> fair, wholePile;
  for (int t = 0; t < kTrials; ++t) {
    // Each trial starts from the same order. Shuffling the last result again would spread the
    // orders and could hide a bias.
    deck->Reset();
    deck->Shuffle();
    std::vector<int> order;
    for (const CardDefPtr& c : deck->Pile()) order.push_back(c->Pattern);
    ++fair[order];

    std::vector<int> naive{0, 1, 2, 3};
    // This draws 4 x 4 x 4 x 4 = 256 equally likely paths. They cannot be shared evenly among 24
    // orders, so some must come up more often. The upper bound has to be exclusive, or index 4
    // would run past the end.
    for (int i = 0; i < 4; ++i) std::swap(naive[i], naive[Random::Range(0, 4)]);
    ++wholePile[naive];
  }
  EXPECT_EQ(fair.size(), 24u);
  // By the meaning of this bound, a fair shuffle still crosses it in about one of a thousand
  // independent runs.
  EXPECT_LT(ChiSquare(fair, kTrials, 24), 49.73);
  EXPECT_GT(ChiSquare(wholePile, kTrials, 24), 1000.0);
}

}  // namespace
}  // namespace zen::test
