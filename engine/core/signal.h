// A list of handlers called in the order they were added (button clicks,
// dropdown changes). A handler added with an owner is skipped once the
// owner is destroyed, so a handler that uses its behaviour never runs
// against a dead one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace zen {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler fn) { handlers_.push_back({std::move(fn), nullptr, false}); }
  void AddListener(const Object* owner, Handler fn) {
    handlers_.push_back({std::move(fn), owner ? owner->LifeToken() : nullptr, owner != nullptr});
  }
  void RemoveAllListeners() { handlers_.clear(); }
  int ListenerCount() const { return static_cast<int>(handlers_.size()); }

  // Handlers added or removed by a handler take effect from the next call.
  void Invoke(Args... args) const {
    std::vector<Entry> copy = handlers_;
    for (const Entry& e : copy) {
      if (e.owned && !(e.owner && e.owner->alive)) continue;
      if (e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    Handler fn;
    std::shared_ptr<detail::Life> owner;
    bool owned = false;
  };
  std::vector<Entry> handlers_;
};

}  // namespace zen
