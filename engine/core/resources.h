// Things the game loads by path ("Prefabs/d6", "Skins/Chunk"): a registry
// that the art and data loaders fill at start-up.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace zen {

// Keeps values of unrelated types in one map by erasing them to shared_ptr<void> and storing the
// type beside each. The map shares ownership, so a loaded value outlives Remove and Clear while a
// caller holds it.
class ResourceRegistry {
 public:
  template <class T>
  void Register(std::string path, std::shared_ptr<T> value) {
    // Registering a path again replaces its earlier value and type.
    entries_[std::move(path)] = {std::type_index(typeid(T)), std::move(value)};
  }
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) const {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
      Missing(path, nullptr);
      return nullptr;
    }
    // The match is exact: a value registered as a derived class does not load as its base. The
    // cast below relies on this, since a void pointer carries no type to check.
    if (it->second.type != std::type_index(typeid(T))) {
      Missing(path, typeid(T).name());
      return nullptr;
    }
    return std::static_pointer_cast<T>(it->second.value);
  }
  bool Has(std::string_view path) const { return entries_.find(path) != entries_.end(); }
  // Every registered path that starts with `prefix`, sorted.
  std::vector<std::string> List(std::string_view prefix = "") const;
  void Remove(std::string_view path);
  void Clear() { entries_.clear(); }

 private:
  void Missing(std::string_view path, const char* wantedType) const;
  struct Entry {
    // type_index has no default constructor, and operator[] in Register needs a default Entry.
    std::type_index type = std::type_index(typeid(void));
    std::shared_ptr<void> value;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

class Resources {
 public:
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return Registry().Load<T>(path);
  }
  template <class T>
  static void Register(std::string path, std::shared_ptr<T> value) {
    Registry().Register<T>(std::move(path), std::move(value));
  }
  static ResourceRegistry& Registry();
};

}  // namespace zen
