// The online leaderboard client: the scene object that the leaderboard
// screen talks to. With a service address set it talks to zen-services;
// without one (the default) it keeps a local board in the data folder, so
// the screen works offline on a fresh machine.
//
// On the service a name belongs to the install that claimed it: looking up
// a free name for saving claims it, and the token that comes back is kept in
// the store ("LeaderBoardToken" for the name "LeaderBoardTokenName") and
// sent with every later submission. Names always travel percent-encoded in
// paths and inside JSON bodies, never spliced.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/web/web.h"

namespace zen {

// One line of the board.
struct LeaderEntry {
  std::string playerName;
  int score = 0;
  int seconds = 0;
  std::string shortText;
  std::string dateString;
  int position = 0;     // rank on the board, from 1
  bool error = false;   // the board could not be reached
};

// Answers of the service, parsed without trusting them: one entry, or a
// page of the board sorted highest first. Empty when the text is not one
// (cut off, wrong types, an entry missing a field).
std::optional<LeaderEntry> ParseLeaderEntry(std::string_view body);
std::optional<std::vector<LeaderEntry>> ParseLeaderBoardPage(std::string_view body);

// Where the client finds the service: "services.json" in the settings folder
// ({"leaderboard": {"url": ..., "privateCode": ...}}), overridden by the
// environment (ZEN_LEADERBOARD_URL, ZEN_LEADERBOARD_CODE). A damaged file is
// reported and ignored.
struct LeaderBoardSettings {
  std::string url;          // empty: the local board
  std::string privateCode;
};
LeaderBoardSettings LoadLeaderBoardSettings(const std::filesystem::path& configDir);

inline constexpr const char* kLeaderBoardTokenKey = "LeaderBoardToken";
inline constexpr const char* kLeaderBoardTokenNameKey = "LeaderBoardTokenName";
inline constexpr const char* kLocalBoardFile = "leaderboard.json";
inline constexpr int kBoardFetchLimit = 100;

class LeaderBoardClient : public Behaviour {
 public:
  // Which board is read: the service address, or "local".
  std::string publicCode;
  // The writers' code the service checks; "local" for the local board.
  std::string privateCode;
  // Empty: the local board in `localFile` (in memory when that is empty too).
  std::string serviceUrl;
  std::filesystem::path localFile;

  // Submits (name, score); afterwards the own entry and the board are held.
  Routine AddScore(std::string name, int score);
  // Fetches the board.
  Routine GetScores();
  // Looks up one name (and claims it on the service when it is free): the
  // own entry then carries the name when it is taken, an empty name when it
  // can be used.
  void GetPlayerScore(std::string name);

  bool OwnEntryReceived() const { return ownEntryReceived; }
  const LeaderEntry& OwnEntry() const { return ownEntry; }
  // The board from the highest score down; empty until fetched.
  const std::optional<std::vector<LeaderEntry>>& ToListHighToLow() const { return board; }
  bool UsesService() const { return !serviceUrl.empty(); }

 private:
  Routine LookUp(std::string name);
  Routine FetchBoard();
  std::vector<std::string> Headers() const;
  std::string TokenFor(const std::string& name) const;
  void Unreachable(const std::string& why);

  // The local board.
  struct LocalRow {
    std::string name;
    int score = 0;
    int64_t reached = 0;
  };
  std::vector<LocalRow> ReadLocal();
  void WriteLocal(const std::vector<LocalRow>& rows);
  std::vector<LocalRow> memoryBoard;

  bool ownEntryReceived = false;
  LeaderEntry ownEntry;
  std::optional<std::vector<LeaderEntry>> board;
};

}  // namespace zen
