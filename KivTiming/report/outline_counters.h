// The outline numbers of the numbered layout: one counter per tree depth,
// kept from one listing to the next until the timing data is discarded.
#ifndef KIVTIMING_REPORT_OUTLINE_COUNTERS_H_
#define KIVTIMING_REPORT_OUTLINE_COUNTERS_H_

#include <cstdint>
#include <vector>

namespace kiv {

using OutlineCounters = std::vector<std::int32_t>;

// The process-wide counters, built empty at load. Every listing updates
// them, whatever the layout.
OutlineCounters& ProcessOutlineCounters() noexcept;

// CountNodeWithChildren()
//
// Numbers a node at `depth` that has children: drops the counters of deeper
// levels and advances the one at `depth`, or appends a 1 when there is none.
// Throws std::bad_alloc when the array cannot grow.
void CountNodeWithChildren(OutlineCounters& counters, std::int32_t depth);

// EmptyOutlineCounters()
//
// Leaves no counters and releases their storage; runs whenever the timing
// data is discarded.
void EmptyOutlineCounters() noexcept;

// DiscardTimingData()
//
// Destroys the registry (DestroyRegistry()) and empties the outline
// counters, which number the listings of the data now gone.
void DiscardTimingData() noexcept;

}  // namespace kiv

#endif  // KIVTIMING_REPORT_OUTLINE_COUNTERS_H_
