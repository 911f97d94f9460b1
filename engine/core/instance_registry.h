// Every live instance of a component type in the current engine, in
// creation order: tests may keep one engine alive inside another, and each
// engine sees only its own instances. Used by components that a module
// visits each frame without searching the scene.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"

namespace zen {

template <class T>
class InstanceRegistry {
 public:
  static void Add(T* item) {
    if (Engine* e = Engine::Current()) e->State<List>().items.push_back(item);
  }
  static void Remove(T* item) {
    if (Engine* e = Engine::Current()) std::erase(e->State<List>().items, item);
  }
  // A copy, so that instances may come and go while the caller walks it.
  static std::vector<T*> OfCurrentEngine() {
    Engine* e = Engine::Current();
    return e ? e->State<List>().items : std::vector<T*>{};
  }

 private:
  struct List {
    std::vector<T*> items;
  };
};

}  // namespace zen
