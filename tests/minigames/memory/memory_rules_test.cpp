// The memory game's pure rules: the layout, the board limit, the first face
// to three, what a visit pays, and the board file's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/minigames/memory/memory_rules.h"

namespace zen::memory {
namespace {

// The row count is written out by hand instead of computed, so a wrong rounding in the layout
// can't hide behind the same formula in the test.
struct LayoutCase {
  int faces;
  int rows;
};

// Parameterised so that boards of different heights go through the same position checks.
class MemoryLayout : public ::testing::TestWithParam<LayoutCase> {};

// Cards fill a row of three before the next row starts: card j stands in column j % 3 and row j /
// 3, so card 7 is in the middle column of the third row.
TEST_P(MemoryLayout, ThreeColumnsOfRowsAboutTheMiddle) {
  const int cards = GetParam().faces * kCopiesPerFace;
  const int rows = GetParam().rows;
  EXPECT_EQ(Rows(cards), rows);
  std::map<std::pair<int, int>, int> seen;
  for (int j = 0; j < cards; ++j) {
    const Vec3 p = CardPlace(j, cards);
    EXPECT_EQ(p.y, 0.0f);
    // Columns at about -1.18, -0.01 and 1.16; rows 1.17 apart from the first.
    const float columns[3] = {-1.18f, -0.01f, 1.16f};
    EXPECT_NEAR(p.x, columns[j % 3], 1e-5f) << "card " << j;
    // The first row moves down by half a unit for each row on the board; with 4 rows it lies at -2
    // + 0.17 - 0.2 = -2.03.
    const float firstRow = -0.5f * static_cast<float>(rows) + 0.17f - 0.2f;
    EXPECT_NEAR(p.z, firstRow + 1.17f * static_cast<float>(j / 3), 1e-5f) << "card " << j;
    seen[{j % 3, j / 3}]++;
  }
  EXPECT_EQ(static_cast<int>(seen.size()), cards);  // no two cards on one place
  const float top = CardPlace(cards - 1, cards).z, bottom = CardPlace(0, cards).z;
  // Rows are 1.17 apart but the start shifts by only 0.5 per row, so the middle drifts slightly
  // with the board's height. For 4 rows the ends are -2.03 and 1.48, and their middle is -0.275.
  EXPECT_NEAR((top + bottom) / 2, 0.085f * rows - 0.615f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Faces, MemoryLayout,
                         ::testing::Values(LayoutCase{4, 4}, LayoutCase{5, 5}, LayoutCase{7, 7}),
                         [](const auto& info) { return std::to_string(info.param.faces) + "Faces"; });

// The division by three rounds up: a fourth card opens a second row, and an empty board has none.
TEST(MemoryLayout, ShortLastRowCountsAsARow) {
  EXPECT_EQ(Rows(0), 0);
  EXPECT_EQ(Rows(1), 1);
  EXPECT_EQ(Rows(4), 2);
  EXPECT_EQ(Rows(27), 9);
}

// The face limit follows from the room for turned cards. Nine faces can take 2 * 9 + 1 = 19 turns
// before one reaches three, ten faces 21, so raising one constant without the other breaks this
// test.
TEST(MemoryBoard, NineFacesFitTheTurnedCardsAndTenDoNot) {
  EXPECT_EQ(kMaxFaces, 9);
  // The longest game of nine faces: two of each, then a third.
  EXPECT_LE(2 * kMaxFaces + 1, kMaxTurnedCards);
  EXPECT_GT(2 * (kMaxFaces + 1) + 1, kMaxTurnedCards);
  EXPECT_EQ(CheckBoard(9, 9), "");
  EXPECT_EQ(CheckBoard(10, 10), "10 faces (30 cards) are more than the rules hold: at most 9 faces, 27 cards");
  // The first argument counts faces and the second coin values; a face without a value could not
  // be paid.
  EXPECT_EQ(CheckBoard(3, 2), "3 faces but only 2 coin values");
}

// The list holds faces in the order they are turned. In the second case face 1 gets its third card
// on turn five, before face 0 gets its own on turn six; -1 means no face got there.
TEST(MemoryBoard, FirstFaceToThreeIgnoresTheNumberOfTurns) {
  EXPECT_EQ(FirstFaceToThree({0, 1, 0, 1, 0}), 0);
  EXPECT_EQ(FirstFaceToThree({0, 1, 0, 1, 1, 0}), 1);
  EXPECT_EQ(FirstFaceToThree({2, 2, 1, 1}), -1);
}

// Every distinct order of a three-face deck, weighted as a shuffled deck
// deals it: the mean pay equals the faces' mean, whatever the values.
TEST(MemoryPay, RandomPlayerExpectsTheMeanOfTheFaces) {
  const std::vector<int> values = {40, 250, 1000};
  // The deck must start in ascending order, because next_permutation stops after the last order
  // and would skip the earlier ones from any other start.
  std::vector<int> deck = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  double total = 0;
  int orders = 0;
  std::map<int, int> wins;
  do {
    const int face = FirstFaceToThree(deck);
    ASSERT_GE(face, 0);
    total += values[face];
    ++wins[face];
    ++orders;
  } while (std::next_permutation(deck.begin(), deck.end()));
  // Nine cards with three alike of each face have 9! / (3! * 3! * 3!) = 1680 distinct orders. By
  // symmetry each face wins 560 of them, which makes the mean pay (40 + 250 + 1000) / 3 = 430.
  EXPECT_EQ(orders, 1680);
  EXPECT_EQ(wins[0], wins[1]);
  EXPECT_EQ(wins[1], wins[2]);
  const PayRange pay = VisitPay(values);
  EXPECT_EQ(pay.least, 40);
  EXPECT_EQ(pay.most, 1000);
  EXPECT_DOUBLE_EQ(pay.expected, total / orders);
  // A board without faces must not divide by its face count; it pays 0.
  EXPECT_EQ(VisitPay({}).most, 0);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct FileCase {
  const char* name;
  const char* text;
  const char* error;  // the first error
};

class MemoryFile : public ::testing::TestWithParam<FileCase> {};

// The whole message is compared, so rewording an error in the parser means changing the table too.
// Only the first error is pinned; further ones may follow it.
TEST_P(MemoryFile, RefusedWithFileFieldAndReason) {
  const MemoryConfigResult r = ParseMemoryConfig(GetParam().text, "memory.json");
  EXPECT_FALSE(r.ok());
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors[0], GetParam().error);
}

// A message gives the file, then the path of the field with a zero-based index, then the reason.
// The ten-face case repeats the text that CheckBoard returns for the same board.
INSTANTIATE_TEST_SUITE_P(
    Bad, MemoryFile,
    ::testing::Values(
        FileCase{"NoFaces", "{}", "memory.json: faces: missing"},
        FileCase{"Empty", "{\"faces\": []}", "memory.json: faces: the board needs at least one face"},
        FileCase{"TenFaces",
                 "{\"faces\": [{\"art\":\"a\",\"value\":1},{\"art\":\"a\",\"value\":1},{\"art\":\"a\",\"value\":1},"
                 "{\"art\":\"a\",\"value\":1},{\"art\":\"a\",\"value\":1},{\"art\":\"a\",\"value\":1},"
                 "{\"art\":\"a\",\"value\":1},{\"art\":\"a\",\"value\":1},{\"art\":\"a\",\"value\":1},"
                 "{\"art\":\"a\",\"value\":1}]}",
                 "memory.json: faces: 10 faces (30 cards) are more than the rules hold: at most 9 faces, 27 cards"},
        FileCase{"NegativeValue", "{\"faces\": [{\"art\":\"bell\",\"value\":-5}]}",
                 "memory.json: faces[0].value: the number -5 is not from 0 to 1000000000"},
        FileCase{"FractionValue", "{\"faces\": [{\"art\":\"bell\",\"value\":2.5}]}",
                 "memory.json: faces[0].value: the number 2.5 is not a whole number of coins"},
        FileCase{"PathAsArt", "{\"faces\": [{\"art\":\"../../etc/passwd\",\"value\":5}]}",
                 "memory.json: faces[0].art: the text \"../../etc/passwd\" is not a picture name (lower-case letters, "
                 "digits and _)"},
        FileCase{"Unknown", "{\"faces\": [{\"art\":\"bell\",\"value\":5,\"colour\":1}]}",
                 "memory.json: faces[0].colour: unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

// Malformed text comes back as a single error in the result, without field errors after it.
TEST(MemoryFile, NotJsonNamesTheFile) {
  // A number beyond a double is refused like any malformed text (found by fuzzing).
  for (const char* text : {"{", "{\"faces\": [1e400]}"}) {
    const MemoryConfigResult r = ParseMemoryConfig(text, "memory.json");
    ASSERT_EQ(r.errors.size(), 1u) << text;
    // Searching with rfind from position 0 matches only at the start, which leaves the parser's
    // own detail after the prefix free to vary.
    EXPECT_EQ(r.errors[0].rfind("memory.json: not valid JSON", 0), 0u) << r.errors[0];
  }
}

// Guards the board file that the game loads by default: an edit that breaks a rule fails here,
// with the first error printed.
TEST(MemoryFile, ShippedBoardLoads) {
  const MemoryConfigResult r = LoadMemoryConfig(DefaultMemoryConfigPath());
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  EXPECT_GE(r.config->faces.size(), 1u);
  EXPECT_LE(static_cast<int>(r.config->faces.size()), kMaxFaces);
}

}  // namespace
}  // namespace zen::memory
