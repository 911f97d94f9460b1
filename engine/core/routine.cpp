/*
 * Runs coroutines as timed sequences on the engine's clock. Start runs a routine up to its first
 * wait; the wait types record in its root which coroutine to resume and on what condition, and
 * ResumeReady tests that on each call. Stopping, a dead owner, a failure and normal completion all
 * end in Finish, which destroys the coroutine, but not while it is running.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zen {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception being handled so that the clauses below can sort it by type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(Str("A timed sequence failed and was stopped: ", e.what()));
  } catch (...) {
    Log::Error("A timed sequence failed and was stopped.");
  }
  // The frame cannot be destroyed from inside itself; Start or ResumeReady sees the flag once
  // control returns.
  if (root) root->stopRequested = true;
}

void WaitBase::Suspend(Routine::Handle h, detail::WaitKind kind, double wakeTime, std::function<bool()> until) {
  detail::RoutineRoot* r = h.promise().root;
  if (!r) return;  // a routine that was never started; nothing will resume it
  // The coroutine that waits is the one to resume, which need not be the top one.
  r->leaf = h;
  r->wait = kind;
  r->wakeTime = wakeTime;
  r->until = std::move(until);
  r->suspendFrame = Engine::Get().time().frame;
}

void Seconds::await_suspend(Routine::Handle h) const {
  Suspend(h, detail::WaitKind::Time, Engine::Get().time().now + seconds, nullptr);
}

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, detail::WaitKind::Frame, 0, nullptr); }

void Until::await_suspend(Routine::Handle h) const { Suspend(h, detail::WaitKind::Until, 0, predicate); }

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto root = std::make_shared<detail::RoutineRoot>();
  Routine::Handle h = routine.Release();
  h.promise().root = root.get();
  root->top = h;
  root->leaf = h;
  root->owner = owner;
  if (owner) root->ownerLife = owner->LifeToken();
  roots_.push_back(root);
  root->running = true;
  h.resume();
  root->running = false;
  if (root->done || root->stopRequested) Finish(*root);
  return RoutineHandle(root);
}

void RoutineScheduler::Finish(detail::RoutineRoot& r) {
  if (r.top) {
    // top is emptied before the destroy, so a destructor that leads back here finds nothing to
    // destroy twice.
    auto top = std::exchange(r.top, {});
    top.destroy();
  }
  r.done = true;
  r.until = nullptr;
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
  auto r = h.Lock();
  if (!r || r->done) return;
  // A routine stopped from within its own call runs on to its next suspension and is destroyed
  // then.
  if (r->running)
    r->stopRequested = true;
  else
    Finish(*r);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (size_t i = 0; i < roots_.size(); ++i) {
    // Finish can run destructors that start routines and grow roots_, so the loop uses an index
    // and its own shared_ptr.
    auto r = roots_[i];
    if (r->owner != owner || r->done) continue;
    if (r->running)
      r->stopRequested = true;
    else
      Finish(*r);
  }
}

void RoutineScheduler::ResumeReady(double now, int64_t frame) {
  // Routines started during this pass land past n and wait for the next one.
  const size_t n = roots_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<detail::RoutineRoot> r = roots_[i];
    if (r->done) continue;
    if (r->ownerLife && !r->ownerLife->alive) {
      Finish(*r);
      continue;
    }
    if (r->stopRequested) {
      Finish(*r);
      continue;
    }
    // A wait lasts at least until the next frame: one begun in frame 10 is not tested before frame
    // 11, even for zero seconds.
    if (frame <= r->suspendFrame) continue;
    bool ready = false;
    switch (r->wait) {
      case detail::WaitKind::Frame: ready = true; break;
      // One microsecond of slack absorbs the rounding of summed frame times.
      case detail::WaitKind::Time: ready = now + 1e-6 >= r->wakeTime; break;
      case detail::WaitKind::Until: ready = r->until && r->until(); break;
      case detail::WaitKind::None: ready = true; break;
    }
    if (!ready) continue;
    // Cleared before the resume, because the routine may record its next wait during it.
    r->wait = detail::WaitKind::None;
    r->until = nullptr;
    r->running = true;
    r->leaf.resume();
    r->running = false;
    if (r->done || r->stopRequested) Finish(*r);
  }
  // Erased only after the loop, so the indices above stay valid.
  std::erase_if(roots_, [](const auto& r) { return r->done; });
}

void RoutineScheduler::Clear() {
  // Frames may start further routines from destructors; loop until empty.
  while (!roots_.empty()) {
    auto all = std::move(roots_);
    roots_.clear();
    for (auto& r : all)
      if (!r->done) Finish(*r);
  }
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& r : roots_)
    if (!r->done) ++n;
  return n;
}

}  // namespace zen
