// Internet reachability on a desktop: every so often a TCP connection is
// opened to a chosen host and port (a short, bounded time-out, no request
// sent), through the web module's transfers, which are polled once a frame:
// no frame ever waits for the network. The answer goes to
// Platform::InternetReachable; each change is written to the log.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace zen {

struct ReachabilityProbeDef {
  std::string host;  // a name, an IPv4 address or a bracketed IPv6 one
  int port = 0;
  float timeoutSeconds = 3;
  float intervalSeconds = 30;  // of game time between two checks
};

// "host:port" (IPv6 as "[::1]:443"), or nullopt with `why` set.
std::optional<ReachabilityProbeDef> ParseProbeAddress(std::string_view text, std::string& why);

// Starts checking at once and then every interval.
void InstallReachabilityProbe(Engine& engine, ReachabilityProbeDef def);

}  // namespace zen
