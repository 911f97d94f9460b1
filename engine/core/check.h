// Checks of the engine's own invariants that stay on in every build the
// tests run (release included), whatever NDEBUG says: a broken one would
// otherwise become a wild pointer. Player-facing faults are handled and
// logged, never checked with these.
#pragma once

namespace zen::detail {
[[noreturn]] void CheckFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace zen::detail

#if defined(ZEN_CHECKS) || !defined(NDEBUG)
#define ZEN_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::zen::detail::CheckFailed(#condition, message, __FILE__, __LINE__))
#else
#define ZEN_ASSERT(condition, message) static_cast<void>(0)
#endif
