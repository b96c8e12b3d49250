// KIV_ASSERT: the library's one check of its own preconditions, for debug
// builds. Host input is never checked this way: what a host passes is
// handled in every build.
#ifndef KIVTIMING_PLATFORM_ASSERTION_H_
#define KIVTIMING_PLATFORM_ASSERTION_H_

#ifdef KIVTIMING_DEBUG_CHECKS
#include <cstdio>
#include <cstdlib>

namespace kiv::detail {
// Writes where and what failed to stderr and aborts.
[[noreturn]] inline void AssertionFailed(const char* file, int line,
                                         const char* message) noexcept {
  std::fprintf(stderr, "%s:%d: KivTiming assertion failed: %s\n", file, line,
               message);
  std::abort();
}
}  // namespace kiv::detail

// KIV_ASSERT()
//
// Aborts with `message` when `condition` is false. Builds with
// KIVTIMING_DEBUG_CHECKS (CMake: Debug, or the option of that name) test
// it; others compile it out and never evaluate `condition`.
#define KIV_ASSERT(condition, message)                                \
  ((condition) ? static_cast<void>(0)                                 \
               : ::kiv::detail::AssertionFailed(__FILE__, __LINE__, (message)))
#else
#define KIV_ASSERT(condition, message) \
  static_cast<void>(sizeof((condition) ? 1 : 0))
#endif

#endif  // KIVTIMING_PLATFORM_ASSERTION_H_
