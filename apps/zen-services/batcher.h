// Requests that arrive together are sent to the storage together: a request
// that finds a free sender slot takes everything waiting (up to a limit),
// sends it as one batch (one transaction, one pipeline) and wakes exactly
// the requests of that batch; when it is done it hands its slot to the
// oldest request still waiting. No request waits for a batch it is not in.
// A batch whose send throws fails every request in it with that exception,
// and its slot is still handed on.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace zen::services {

template <class Job>
class Batcher {
 public:
  using Send = std::function<void(std::vector<Job*>&)>;
  Batcher(int senders, size_t limit, Send send) : maxSenders_(senders), limit_(limit), send_(std::move(send)) {}

  // Returns once `job` has been sent and answered; rethrows what the send
  // of its batch threw.
  void Run(Job& job) {
    Waiter self;
    self.job = &job;
    std::unique_lock lock(mutex_);
    queue_.push_back(&self);
    while (!self.done) {
      // Nothing to do while every slot is busy, or while this request is in
      // a batch on its way and nobody else waits.
      if (senders_ >= maxSenders_ || queue_.empty()) {
        self.wake.wait(lock);
        continue;
      }
      ++senders_;
      std::vector<Waiter*> batch;
      while (!queue_.empty() && batch.size() < limit_) {
        batch.push_back(queue_.front());
        queue_.pop_front();
      }
      lock.unlock();
      std::exception_ptr failed;
      try {
        std::vector<Job*> jobs;
        jobs.reserve(batch.size());
        for (Waiter* w : batch) jobs.push_back(w->job);
        send_(jobs);
      } catch (...) {
        failed = std::current_exception();
      }
      lock.lock();
      --senders_;
      for (Waiter* w : batch) {
        w->failed = failed;
        w->done = true;
        if (w != &self) w->wake.notify_one();
      }
      if (!queue_.empty()) queue_.front()->wake.notify_one();
    }
    if (self.failed) std::rethrow_exception(self.failed);
  }

  // Batches being sent right now.
  int Sending() {
    std::lock_guard lock(mutex_);
    return senders_;
  }
  // Requests waiting for a batch.
  size_t Waiting() {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }

 private:
  struct Waiter {
    Job* job = nullptr;
    std::condition_variable wake;
    bool done = false;
    std::exception_ptr failed;
  };
  const int maxSenders_;
  const size_t limit_;
  Send send_;
  std::mutex mutex_;
  std::deque<Waiter*> queue_;
  int senders_ = 0;
};

}  // namespace zen::services
