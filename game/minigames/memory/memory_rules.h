// The memory game's rules as plain computation, shared by the scene, the
// slot-math tool and the tests: where each card lies, how big a board may be,
// which face reaches three first, what a visit pays; and the designer's board
// (data/memory.json), read with errors that name the file, the field and the
// reason.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace zen::memory {

// Three cards of every face are dealt; three of a kind end the game.
inline constexpr int kCopiesPerFace = 3;
inline constexpr int kColumns = 3;
// The rules keep at most this many turned cards.
inline constexpr int kMaxTurnedCards = 20;
// Every face but the winning one can show two cards before a third copy of
// some face must turn, so the game is decided by turn 2 * faces + 1 at the
// latest; with 20 places that allows 9 faces.
inline constexpr int kMaxFaces = (kMaxTurnedCards - 1) / (kCopiesPerFace - 1);

// Rows of a board of `cards` cards in three columns (the last may be short).
int Rows(int cards);
// Where card `j` of `cards` lies on the table (y = 0), in single precision:
// columns and rows 1.17 units apart, the board about the origin.
Vec3 CardPlace(int j, int cards);

// Empty when a board with these faces and values can be played, else why not.
std::string CheckBoard(int faces, int values);

// The face that reaches three turned cards first when the faces come up in
// this order (cards turned twice already left out), or -1 when none does.
int FirstFaceToThree(const std::vector<int>& faceOrder);

// What one visit pays: the least and the most a face is worth, and the mean
// pay of a player who turns cards at random. Every face has three cards, so
// each is equally likely to reach three first: the mean is the faces' mean.
struct PayRange {
  int least = 0;
  int most = 0;
  double expected = 0;
};
PayRange VisitPay(const std::vector<int>& values);

// One face of the designer's board: the slot picture it shows and its pay.
struct MemoryFace {
  std::string art;  // a picture of data/art/slots, by name ("cherry")
  int value = 0;    // coins
};
struct MemoryConfig {
  std::vector<MemoryFace> faces;
  std::vector<int> Values() const;
};
struct MemoryConfigResult {
  std::optional<MemoryConfig> config;  // set when there are no errors
  std::vector<std::string> errors;     // "file: field: reason"
  bool ok() const { return config.has_value(); }
};
MemoryConfigResult ParseMemoryConfig(std::string_view text, const std::string& fileName);
MemoryConfigResult LoadMemoryConfig(const std::filesystem::path& path);
// The shipped board in the source data folder.
std::filesystem::path DefaultMemoryConfigPath();

}  // namespace zen::memory
