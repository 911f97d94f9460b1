/*
 * Finds the address of the internet probe and starts the probe with it. The services file is read
 * first, the environment may replace its value, and only the address left over is parsed.
 */
#include "game/services/connectivity.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/services/services_file.h"

namespace zen {

using json = nlohmann::json;

std::optional<ReachabilityProbeDef> LoadConnectivitySettings(const std::filesystem::path& configDir) {
  std::string address, from;
  std::filesystem::path file;
  if (auto j = ReadServicesFile(configDir, file); j && !j->is_discarded() && j->is_object() && j->contains("connectivity")) {
    const json& c = (*j)["connectivity"];
    if (!c.is_object() || (c.contains("probe") && !c["probe"].is_string())) {
      Log::Error(file.string() + ": connectivity.probe: not a \"host:port\" text; ignored");
    } else if (c.contains("probe")) {
      address = c["probe"].get<std::string>();
      from = file.string() + ": connectivity.probe";
    }
  }
  // Read after the file so that a non-empty variable wins; an empty one leaves the file's address
  // standing. `from` changes along with it, so a parse error names the place the bad text came
  // from.
  if (const char* v = std::getenv("ZEN_INTERNET_PROBE"); v && *v) {
    address = v;
    from = "ZEN_INTERNET_PROBE";
  }
  if (address.empty()) return std::nullopt;
  std::string why;
  auto def = ParseProbeAddress(address, why);
  if (!def) Log::Error(Str(from, ": \"", address, "\": ", why, "; ignored"));
  return def;
}

void InstallConnectivity(Engine& engine) {
  if (auto def = LoadConnectivitySettings(engine.options().configDir)) {
    InstallReachabilityProbe(engine, *def);
    return;
  }
  Log::Info("No internet probe is set (connectivity.probe in services.json); the internet is taken as reachable");
}

}  // namespace zen
