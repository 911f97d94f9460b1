/*
 * Prints a failed check's place, message and condition to stderr, flushes it and aborts the
 * process.
 */
#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace zen::detail {

void CheckFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace zen::detail
