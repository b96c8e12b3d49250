// Tick source on C runtimes whose clock() counts wall-clock milliseconds since
// the process started, as the Windows runtime's does: clock() itself.
#include <ctime>

#include "platform/tick_source.h"

// The tick is one millisecond; a runtime with another rate needs the steady
// clock source instead.
static_assert(CLOCKS_PER_SEC == 1000, "clock() must count milliseconds");

namespace kiv {

std::int32_t SystemTick() noexcept {
  // clock_t is 32 bits on Windows; the cast only matters where it is wider,
  // and then wraps the count modulo 2^32 like the other sources.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::clock()));
}

}  // namespace kiv
