// Every live instance of a component type, with the engine it was made in:
// tests may keep one engine alive inside another, and each engine sees only
// its own instances. Used by components that a module visits each frame
// without searching the scene.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"

namespace zen {

template <class T>
class InstanceRegistry {
 public:
  static void Add(T* item) { Entries().push_back({item, Engine::Current()}); }
  static void Remove(T* item) {
    std::erase_if(Entries(), [item](const Entry& e) { return e.item == item; });
  }
  // The current engine's instances in creation order. The vector is reused
  // by the next call.
  static const std::vector<T*>& OfCurrentEngine() {
    static std::vector<T*> view;
    view.clear();
    const Engine* current = Engine::Current();
    for (const Entry& e : Entries())
      if (e.engine == current) view.push_back(e.item);
    return view;
  }

 private:
  struct Entry {
    T* item;
    const Engine* engine;
  };
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> all;
    return all;
  }
};

}  // namespace zen
