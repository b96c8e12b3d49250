// The listing of a timer tree: one entry line per timer, depth first, with an
// "Unaccounted" line after a timer's children.
#ifndef KIVTIMING_REPORT_TREE_LISTING_H_
#define KIVTIMING_REPORT_TREE_LISTING_H_

#include <cstdint>
#include <ostream>
#include <string_view>

#include "registry/timer_node.h"
#include "registry/timer_store.h"
#include "report/outline_counters.h"

namespace kiv {

// PrepareNodeListing()
//
// Makes room in the process-wide outline counters for a listing of the
// subtree under `node` of `tree` at `depth`, so that WriteNodeListing() on
// the same tree allocates nothing. Throws std::bad_alloc, with the counters
// unchanged, when memory runs out.
void PrepareNodeListing(const TimerStore& tree, const TimerNode& node,
                        std::int32_t depth);

// PrepareValueText()
//
// Has `stream`'s locale build, now, what it builds on the heap when it first
// writes a number, so that the values of a listing to `stream` take no
// memory. Throws what the locale throws (std::bad_alloc when memory runs
// out). Nothing to do in the classic locale.
void PrepareValueText(const std::ostream& stream);

// WriteNodeListing()
//
// Writes the lines of the subtree under `node` of `tree`, listed at `depth`
// (0 for the root, which gets no line of its own), each ending with a
// newline and a flush. Walks the whole tree and updates the process-wide outline counters
// even when `stream` has failed. Uses no recursion, so any depth works.
// Throws std::bad_alloc when the counters cannot grow (never after
// PrepareNodeListing()); lines written before stay written.
void WriteNodeListing(const TimerStore& tree, const TimerNode& node,
                      std::ostream& stream, std::int32_t depth);

// WriteEntryLine()
//
// Writes one entry line at `depth` (1 or more) for `name` and `value`
// seconds, in the layout in force, or nothing for an untimed entry that the
// layout leaves out.
void WriteEntryLine(std::ostream& stream, std::int32_t depth,
                    std::string_view name, double value,
                    const OutlineCounters& counters);

}  // namespace kiv

#endif  // KIVTIMING_REPORT_TREE_LISTING_H_
