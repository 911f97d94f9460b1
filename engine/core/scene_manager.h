// Scenes registered by name and loaded by name at the start of the next
// frame. Loading replaces the current scene; objects kept with
// DontDestroyOnLoad survive it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen {

class Scene;

class SceneRegistry {
 public:
  using Builder = std::function<void(Scene&)>;
  void Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  bool Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
  const Builder* Find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> Names() const;

  // Asks for a load at the start of the next frame. An unknown name is
  // refused with an error line and the current scene keeps running.
  bool RequestLoad(std::string_view name, std::string_view current);
  std::optional<std::string> TakePending() { return std::exchange(pending_, std::nullopt); }
  bool HasPending() const { return pending_.has_value(); }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
  std::optional<std::string> pending_;
};

class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static const std::string& ActiveSceneName();
  static void Register(std::string name, SceneRegistry::Builder builder);
  static bool Has(std::string_view name);
};

}  // namespace zen
