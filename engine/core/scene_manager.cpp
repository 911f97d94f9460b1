/*
 * Checks scene load requests and holds the accepted name as pending until it is taken through the
 * registry, while the static calls forward to the current engine's registry and world.
 */
#include "engine/core/scene_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zen {

std::vector<std::string> SceneRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, b] : builders_) out.push_back(n);
  return out;
}

bool SceneRegistry::RequestLoad(std::string_view name, std::string_view current) {
  if (!Has(name)) {
    Log::Error(Str("Scene \"", name, "\" is not in the build; staying in \"", current, "\"."));
    return false;
  }
  // A later accepted request overwrites one still pending, so the last name wins; a refused name
  // leaves it unchanged.
  pending_ = std::string(name);
  return true;
}

void SceneManager::LoadScene(std::string_view name) {
  Engine& e = Engine::Get();
  e.scenes().RequestLoad(name, e.world().ActiveScene().Name());
}

const std::string& SceneManager::ActiveSceneName() { return Engine::Get().world().ActiveScene().Name(); }

void SceneManager::Register(std::string name, SceneRegistry::Builder builder) {
  Engine::Get().scenes().Register(std::move(name), std::move(builder));
}

bool SceneManager::Has(std::string_view name) { return Engine::Get().scenes().Has(name); }

}  // namespace zen
