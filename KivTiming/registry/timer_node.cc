// Reckoning a timer's seconds.
#include "registry/timer_node.h"

namespace kiv {

double TimerNode::ElapsedSeconds(std::int32_t start,
                                 std::int32_t stop) noexcept {
  if (stop == 0) return 0.0;
  // Subtract in unsigned arithmetic: the difference wraps modulo 2^32 like
  // the ticks themselves.
  const auto ticks = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(stop) - static_cast<std::uint32_t>(start));
  return static_cast<double>(ticks) / 1000.0;
}

}  // namespace kiv
