// Tick source on platforms whose clock() counts processor time: the steady
// clock, measured from the moment the library is loaded.
#include <chrono>

#include "platform/tick_source.h"

namespace kiv {
namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point kLoadTime = Clock::now();

TickFunction testSource = nullptr;

}  // namespace

std::int32_t CurrentTick() noexcept {
  if (testSource != nullptr) return testSource();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      Clock::now() - kLoadTime);
  // Wrap through the unsigned type: the count is taken modulo 2^32.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(elapsed.count()));
}

TickFunction SetTickSourceForTesting(TickFunction source) noexcept {
  const TickFunction previous = testSource;
  testSource = source;
  return previous;
}

}  // namespace kiv
