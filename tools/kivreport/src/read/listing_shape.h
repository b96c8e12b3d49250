// A block's listing lines as the tree builder holds them, and what their
// order alone tells about where a running timer can be.
#ifndef KIVREPORT_READ_LISTING_SHAPE_H_
#define KIVREPORT_READ_LISTING_SHAPE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "read/entry_line.h"

namespace kivreport {

// One listing entry of a block and the file line it starts on.
struct ListedLine {
  EntryLine entry;
  std::uint64_t line = 0;
};

// The innermost entry that a line would go under, as the reading has it
// when the line comes: what the reading's policies weigh the line against.
struct ParentSoFar {
  // A timer with a line of its own (not a placeholder, not the top).
  bool listed = false;
  bool unreadable = false;
  std::int32_t depth = 0;
  double seconds = 0.0;
  // The seconds of its children read so far.
  double childSeconds = 0.0;
};

// The running timers form one chain from the top, each the last child of
// the one above, and a running timer has no line: once the listing is
// inside one, no later line is at its depth or above. So a running timer
// can hold the line at `position` and the lines after it only when none of
// them is above that line.
class ListingShape {
 public:
  explicit ListingShape(const std::vector<ListedLine>& lines);

  // True when no line from `position` on is above the line at `position`.
  bool RunningTimerCouldHold(std::size_t position) const;

 private:
  std::vector<std::int32_t> depth_;
  std::vector<std::int32_t> shallowestFrom_;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_LISTING_SHAPE_H_
