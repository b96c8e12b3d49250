// Tick source on POSIX systems, whose clock() counts processor time: the
// monotonic clock, measured from the moment the library is loaded.
#include <time.h>

#include "platform/tick_source.h"

namespace kiv {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
constexpr std::int64_t kNanosecondsPerTick = 1000000;

// Read directly rather than through std::chrono::steady_clock, which reads
// the same clock one call further down.
std::int64_t MonotonicNanoseconds() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond +
         now.tv_nsec;
}

const std::int64_t kLoadTime = MonotonicNanoseconds();

}  // namespace

std::int32_t SystemTick() noexcept {
  // The clock is monotonic, so the difference is never negative: unsigned
  // division by the constant is a multiplication and a shift, without the
  // sign's corrections.
  const std::uint64_t ticks =
      static_cast<std::uint64_t>(MonotonicNanoseconds() - kLoadTime) /
      static_cast<std::uint64_t>(kNanosecondsPerTick);
  // Wrap through the unsigned type: the count is taken modulo 2^32.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks));
}

}  // namespace kiv
