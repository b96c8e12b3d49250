// The seam that lets tests script the tick, shared by every platform's tick
// source.
#include "platform/tick_source.h"

namespace kiv {

TickFunction detail::tickSource = &SystemTick;

TickFunction SetTickSourceForTesting(TickFunction source) noexcept {
  const TickFunction previous = detail::tickSource;
  detail::tickSource = source != nullptr ? source : &SystemTick;
  return previous;
}

}  // namespace kiv
