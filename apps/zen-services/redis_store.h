// The leaderboard in Redis: a sorted set for the board, hashes for the
// claims and for each name's member in the set, and a counter for the reach
// order. Each operation is one Lua script, so that any number of service
// processes can share one board and every step of a submission happens at
// once. Arguments travel as separate command arguments, never spliced into
// the script. Requests arriving together go to Redis in one pipeline: a
// waiting request sends the whole queue on one connection and hands each
// reply back (a few such batches may be in flight at once).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "apps/zen-services/batcher.h"
#include "apps/zen-services/board_store.h"

struct redisReply;

namespace zen::services {

class RedisStore : public BoardStore {
 public:
  // Connects once to check the server; throws StoreError when it cannot.
  RedisStore(std::string host, int port, std::string keyPrefix = "zen:board");
  ~RedisStore() override;

  std::string Kind() const override { return "redis"; }
  bool Claim(std::string_view name, std::string_view tokenHash) override;
  SubmitResult Submit(std::string_view name, std::string_view tokenHash, int64_t score) override;
  std::optional<BoardEntry> Find(std::string_view name) override;
  BoardPage Top(int64_t offset, int64_t limit) override;
  bool Healthy() override;

  class Connection;
  struct Job;

 private:
  // Runs one script (or command, when `script` is null, or the commands of
  // a transaction) through the pipeline; `take` reads the reply.
  void Run(const char* script, std::vector<std::string> keysAndArgs, int keys,
           std::function<void(const ::redisReply&)> take, std::vector<std::vector<std::string>> transaction = {});
  void SendBatch(std::vector<Job*>& batch);

  std::unique_ptr<Connection> Borrow();
  void Return(std::unique_ptr<Connection> c);

  std::string host_;
  int port_;
  std::string tokens_, members_, board_, seq_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Connection>> pool_;
  // A few pipelines in flight at once, each of up to 512 requests.
  Batcher<Job> pipeline_{4, 512, [this](std::vector<Job*>& b) { SendBatch(b); }};
};

}  // namespace zen::services
