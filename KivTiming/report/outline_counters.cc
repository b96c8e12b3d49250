// The process-wide outline counters and their reset when the registry goes.
#include "report/outline_counters.h"

#include <cstddef>

#include "registry/timing_registry.h"

namespace kiv {
namespace {

OutlineCounters counters;

}  // namespace

OutlineCounters& ProcessOutlineCounters() noexcept { return counters; }

void CountNodeWithChildren(OutlineCounters& numbers, std::int32_t depth) {
  const auto level = static_cast<std::size_t>(depth);
  if (numbers.size() > level) {
    numbers.resize(level + 1);
    // Counters wrap rather than overflow.
    numbers[level] = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(numbers[level]) + 1U);
  } else {
    numbers.push_back(1);
  }
}

void EmptyOutlineCounters() noexcept { OutlineCounters().swap(counters); }

void DiscardTimingData() noexcept {
  DestroyRegistry();
  EmptyOutlineCounters();
}

}  // namespace kiv
