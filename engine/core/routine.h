// Timed sequences as C++20 coroutines.
//
//   Routine Blink() {
//     for (;;) { light.SetActive(!light.ActiveSelf()); co_await Seconds(0.3f); }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. `Seconds(t)` resumes on the
// first frame at which at least t seconds of game time have passed since the
// wait began (a zero wait resumes on the next frame); `NextFrame()` resumes on
// the next frame; `Until(pred)` resumes on the first frame the predicate
// holds (at once if it holds already); `co_await Other()` runs another routine
// to its end. Routines belong to their behaviour and end when it is destroyed
// or its object is deactivated. Write them as member functions that take
// their arguments by value: a coroutine lambda's captures die with the lambda.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace zen {

class Behaviour;

namespace detail {

enum class WaitKind { None, Frame, Time, Until };

// State shared by one started routine and everything it awaits.
struct RoutineRoot {
  std::coroutine_handle<> top;   // the outermost coroutine frame (owned)
  std::coroutine_handle<> leaf;  // the frame to resume next
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  int64_t suspendFrame = 0;
  std::function<bool()> until;
  Behaviour* owner = nullptr;
  std::shared_ptr<Life> ownerLife;
  bool running = false;
  bool stopRequested = false;
  bool done = false;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineRoot* root = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation && !(p.root && p.root->stopRequested)) return p.continuation;
        if (p.root && !p.continuation) p.root->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine from another runs it to its end.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().continuation = parent;
      child.promise().root = parent.promise().root;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Base for the engine's waits: records the wait on the routine's root.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
 protected:
  static void Suspend(Routine::Handle h, detail::WaitKind kind, double wakeTime, std::function<bool()> until);
};

struct Seconds : WaitBase {
  explicit Seconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  float seconds;
};

struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const;
};

struct Until : WaitBase {
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  std::function<bool()> predicate;
};

// Refers to a started routine; empty once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineRoot> r) : root_(std::move(r)) {}
  bool Running() const {
    auto r = root_.lock();
    return r && !r->done && !r->stopRequested;
  }
  std::shared_ptr<detail::RoutineRoot> Lock() const { return root_.lock(); }

 private:
  std::weak_ptr<detail::RoutineRoot> root_;
};

// Runs every started routine. One per engine.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(const RoutineHandle& h);
  void StopAll(const Behaviour* owner);
  // Resumes every routine whose wait is over. Called once per frame.
  void ResumeReady(double now, int64_t frame);
  void Clear();
  size_t Count() const;

 private:
  void Finish(detail::RoutineRoot& r);
  std::vector<std::shared_ptr<detail::RoutineRoot>> roots_;
};

}  // namespace zen
