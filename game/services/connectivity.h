// Where the game checks that the internet can be reached: a host and port
// (the setting "connectivity": {"probe": "host:port"} in services.json in
// the settings folder, or ZEN_INTERNET_PROBE). Without one the internet is
// taken as reachable, and the log says so once.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/engine.h"
#include "engine/run/reachability.h"

namespace zen {

// The probe the settings ask for; nullopt when none is set or the setting
// is bad (then the log names the fault).
std::optional<ReachabilityProbeDef> LoadConnectivitySettings(const std::filesystem::path& configDir);

// Starts the probe, or logs that the internet is taken as reachable.
void InstallConnectivity(Engine& engine);

}  // namespace zen
