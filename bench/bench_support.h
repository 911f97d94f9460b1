// Shared by the benchmarks: an engine that writes no log lines to the terminal.
#pragma once

#include <cstdint>

#include "engine/core/engine.h"

namespace zen {

inline EngineOptions QuietEngineOptions(uint64_t seed = 1) {
  EngineOptions o;
  o.seed = seed;
  o.logToStderr = false;
  return o;
}

}  // namespace zen
