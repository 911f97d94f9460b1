// The leaderboard in one SQLite file (WAL): one writer connection behind a
// lock, and a pool of reader connections so that board reads run side by
// side with writes. Every statement is prepared with bound parameters.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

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
  std::unique_ptr<Connection> Borrow();
  void Return(std::unique_ptr<Connection> c);

  std::filesystem::path file_;
  std::mutex writeMutex_;
  std::unique_ptr<Connection> writer_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Connection>> readers_;
};

}  // namespace zen::services
