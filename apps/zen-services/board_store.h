// The leaderboard's storage, behind one interface so that the service runs
// on a single SQLite file or on Redis sorted sets shared by many service
// processes, with the same rules:
//
//   - a name is claimed once; the claim keeps the SHA-256 of its token, never
//     the token itself;
//   - a submission needs the name's token and keeps the best score;
//   - the board runs from the highest score down; equal scores rank by who
//     reached that score first;
//   - ranks count from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen::services {

struct BoardEntry {
  std::string name;
  int64_t score = 0;
  int64_t rank = 0;
  bool operator==(const BoardEntry&) const = default;
};

struct BoardPage {
  int64_t total = 0;  // names with a score
  std::vector<BoardEntry> entries;
};

enum class SubmitStatus { Ok, NotClaimed, WrongToken };

struct SubmitResult {
  SubmitStatus status = SubmitStatus::Ok;
  BoardEntry entry;  // the name's best entry when Ok
};

class BoardStore {
 public:
  virtual ~BoardStore() = default;
  virtual std::string Kind() const = 0;
  // Claims a free name for the token's hash; false when it is taken.
  virtual bool Claim(std::string_view name, std::string_view tokenHash) = 0;
  // Checks the token's hash and keeps the better of the old and new score.
  virtual SubmitResult Submit(std::string_view name, std::string_view tokenHash, int64_t score) = 0;
  // The name's entry with its rank; empty when the name has no score.
  virtual std::optional<BoardEntry> Find(std::string_view name) = 0;
  // `limit` entries from rank `offset` + 1 down.
  virtual BoardPage Top(int64_t offset, int64_t limit) = 0;
  // Quick round trip to the storage, for the health check.
  virtual bool Healthy() = 0;
};

// What a store failure throws; the service answers 503 and logs it.
struct StoreError {
  std::string what;
};

}  // namespace zen::services
