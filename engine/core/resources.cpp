/*
 * Holds the untemplated half of the path registry, listing, removal and error reports, plus the
 * route to the engine's own instance.
 */
#include "engine/core/resources.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zen {

std::vector<std::string> ResourceRegistry::List(std::string_view prefix) const {
  std::vector<std::string> out;
  // Sorted keys put all matches side by side from lower_bound on, so the first mismatch ends the
  // search.
  for (auto it = entries_.lower_bound(prefix); it != entries_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(it->first);
  }
  return out;
}

void ResourceRegistry::Remove(std::string_view path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) entries_.erase(it);
}

void ResourceRegistry::Missing(std::string_view path, const char* wantedType) const {
  if (wantedType)
    Log::Error(Str("Resource \"", path, "\" is not of the requested type."));
  else
    Log::Error(Str("Resource \"", path, "\" is not registered."));
}

ResourceRegistry& Resources::Registry() { return Engine::Get().resources(); }

}  // namespace zen
