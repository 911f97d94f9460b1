// The batcher that groups the storage requests arriving together: a batch
// whose send throws must fail its own requests and free its slot for the
// requests queued behind it. The first batch is held at a gate, so the
// others queue in a known order while it is out.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "apps/zen-services/batcher.h"
#include "tests/services/service_support.h"

namespace zen::test {
namespace {

using zen::services::Batcher;

enum Outcome { Pending, Sent, Failed };

// Shared with the request threads, which outlive a failed test when a
// request never comes back.
struct Bench {
  static constexpr int kPoison = -1;  // a batch holding it throws

  Bench(int senders, size_t limit) : batcher(senders, limit, [this](std::vector<int*>& jobs) { Send(jobs); }) {}

  void Send(std::vector<int*>& jobs) {
    std::unique_lock lock(mutex);
    std::vector<int> batch;
    for (int* j : jobs) batch.push_back(*j);
    batches.push_back(batch);
    if (batches.size() == 1) gateMoved.wait(lock, [&] { return gateOpen; });
    for (int j : batch)
      if (j == kPoison) throw std::runtime_error("the storage went away");
  }
  void OpenGate() {
    std::lock_guard lock(mutex);
    gateOpen = true;
    gateMoved.notify_all();
  }
  std::vector<std::vector<int>> Batches() {
    std::lock_guard lock(mutex);
    return batches;
  }

  Batcher<int> batcher;
  std::mutex mutex;
  std::condition_variable gateMoved;
  bool gateOpen = false;
  std::vector<std::vector<int>> batches;
};

struct Request {
  int job;
  std::atomic<Outcome> outcome{Pending};
  std::thread thread;
};

using Requests = std::vector<Request>;

// The thread holds both shared parts, so a stuck one can be let go.
void Start(const std::shared_ptr<Bench>& bench, const std::shared_ptr<Requests>& requests, size_t i) {
  (*requests)[i].thread = std::thread([bench, requests, i] {
    Request& r = (*requests)[i];
    try {
      bench->batcher.Run(r.job);
      r.outcome = Sent;
    } catch (const std::runtime_error&) {
      r.outcome = Failed;
    }
  });
}

TEST(Batcher, ABatchThatThrowsFailsItsOwnRequestsAndHandsItsSlotOn) {
  // One slot, two requests a batch: while the first batch is out, three
  // more queue; the next batch takes two of them and throws.
  auto bench = std::make_shared<Bench>(1, 2);
  auto requests = std::make_shared<Requests>(4);
  const int jobs[] = {1, Bench::kPoison, 3, 4};
  for (size_t i = 0; i < 4; ++i) (*requests)[i].job = jobs[i];

  Start(bench, requests, 0);
  ASSERT_TRUE(WaitFor([&] { return bench->batcher.Sending() == 1; }));
  for (size_t i = 1; i < 4; ++i) {
    Start(bench, requests, i);
    ASSERT_TRUE(WaitFor([&] { return bench->batcher.Waiting() == i; }));
  }
  bench->OpenGate();

  const bool allBack = WaitFor([&] {
    for (const Request& r : *requests)
      if (r.outcome == Pending) return false;
    return true;
  });
  for (Request& r : *requests) {
    if (r.outcome == Pending) r.thread.detach();
    else r.thread.join();
  }
  ASSERT_TRUE(allBack) << "a request behind the failed batch was never sent";

  EXPECT_EQ((*requests)[0].outcome, Sent);
  EXPECT_EQ((*requests)[1].outcome, Failed);
  EXPECT_EQ((*requests)[2].outcome, Failed);  // in the failed batch
  EXPECT_EQ((*requests)[3].outcome, Sent);    // queued behind it
  EXPECT_EQ(bench->Batches(), (std::vector<std::vector<int>>{{1}, {Bench::kPoison, 3}, {4}}));
  EXPECT_EQ(bench->batcher.Sending(), 0);
  EXPECT_EQ(bench->batcher.Waiting(), 0u);
}

}  // namespace
}  // namespace zen::test
