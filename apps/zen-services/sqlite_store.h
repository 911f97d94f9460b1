// The leaderboard in one SQLite file (WAL), for one service process: one
// writer connection, and a pool of reader connections so that board reads
// run side by side with writes. Writes arriving together share one
// transaction (group commit): the first waiting request writes the whole
// queue in arrival order and wakes the others. Pages of the board are kept
// until the next write changes it. Every statement is prepared with bound
// parameters.
#pragma once

#include <atomic>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "apps/zen-services/batcher.h"
#include "apps/zen-services/board_store.h"

struct sqlite3;

namespace zen::services {

class SqliteStore : public BoardStore {
 public:
  // Creates the file and its tables when missing; throws StoreError when the
  // file cannot be opened or is not a leaderboard.
  explicit SqliteStore(std::filesystem::path file);
  ~SqliteStore() override;

  std::string Kind() const override { return "sqlite"; }
  bool Claim(std::string_view name, std::string_view tokenHash) override;
  SubmitResult Submit(std::string_view name, std::string_view tokenHash, int64_t score) override;
  std::optional<BoardEntry> Find(std::string_view name) override;
  BoardPage Top(int64_t offset, int64_t limit) override;
  bool Healthy() override;

  class Connection;

 private:
  struct WriteJob {
    bool claim = false;
    std::string name, tokenHash;
    int64_t score = 0;
    bool claimed = false;
    SubmitResult result;
    std::exception_ptr error;
  };
  // Queues the job and returns once it is written (or has failed).
  void Write(WriteJob& job);
  void WriteBatch(std::vector<WriteJob*>& batch);
  void Apply(WriteJob& job, int64_t& seq, int64_t& total, bool& changed);

  std::unique_ptr<Connection> Borrow();
  void Return(std::unique_ptr<Connection> c);

  std::filesystem::path file_;
  std::unique_ptr<Connection> writer_;  // used by the one batch writer
  Batcher<WriteJob> writes_{1, 4096, [this](std::vector<WriteJob*>& b) { WriteBatch(b); }};

  // Board pages by (offset, limit), valid while `version_` is unchanged.
  std::atomic<uint64_t> version_{0};
  std::mutex cacheMutex_;
  struct CachedPage {
    uint64_t version;
    BoardPage page;
  };
  std::map<std::pair<int64_t, int64_t>, CachedPage> pages_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Connection>> readers_;
};

}  // namespace zen::services
