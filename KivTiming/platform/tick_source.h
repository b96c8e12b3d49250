// The current tick: whole milliseconds of wall-clock time, as a signed 32-bit
// count that wraps.
#ifndef KIVTIMING_PLATFORM_TICK_SOURCE_H_
#define KIVTIMING_PLATFORM_TICK_SOURCE_H_

#include <cstdint>

namespace kiv {

using TickFunction = std::int32_t (*)();

// SystemTick()
//
// Milliseconds since a fixed point, wrapped into 32 bits: the process start
// where the C runtime's clock() counts wall time (Windows), otherwise the
// moment the library was loaded. Each platform's tick source defines it.
std::int32_t SystemTick() noexcept;

namespace detail {
// SystemTick() unless a test has installed another source.
extern TickFunction tickSource;
}  // namespace detail

// CurrentTick()
//
// The tick of the installed source: SystemTick(), or the source installed by
// SetTickSourceForTesting().
inline std::int32_t CurrentTick() noexcept { return detail::tickSource(); }

// SetTickSourceForTesting()
//
// Replaces the clock with `source` (nullptr restores SystemTick()) and
// returns the source installed before. For tests that need exact ticks.
TickFunction SetTickSourceForTesting(TickFunction source) noexcept;

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_TICK_SOURCE_H_
