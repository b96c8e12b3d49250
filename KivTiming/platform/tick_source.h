// The current tick: whole milliseconds of wall-clock time, as a signed 32-bit
// count that wraps.
#ifndef KIVTIMING_PLATFORM_TICK_SOURCE_H_
#define KIVTIMING_PLATFORM_TICK_SOURCE_H_

#include <cstdint>

namespace kiv {

using TickFunction = std::int32_t (*)();

// CurrentTick()
//
// Milliseconds since a fixed point, wrapped into 32 bits: the process start
// where the C runtime's clock() counts wall time (Windows), otherwise the
// moment the library was loaded. Reads the source installed by
// SetTickSourceForTesting() when there is one.
std::int32_t CurrentTick() noexcept;

// SetTickSourceForTesting()
//
// Replaces the clock with `source` (nullptr restores the real clock) and
// returns the source installed before. For tests that need exact ticks.
TickFunction SetTickSourceForTesting(TickFunction source) noexcept;

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_TICK_SOURCE_H_
