// Where the other reading of an entry whose place is in doubt puts it, and
// what it adds to the paths there.
#ifndef KIVREPORT_MODEL_OTHER_PLACEMENTS_H_
#define KIVREPORT_MODEL_OTHER_PLACEMENTS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/call_paths.h"

namespace kivreport {

// What entries of one input may add to a path in another reading.
struct InputUpper {
  std::uint32_t input = 0;
  // Sum of their upper ends; +infinity when one is open.
  double upper = 0.0;
};

// At most this many other paths per entry are widened. Each is a running
// timer's depth at which the entry's chain may leave the listed timers;
// real reports prove one or two running timers below the lines in doubt,
// and a file nested thousands deep in doubt should not cost the square of
// its depth.
inline constexpr std::size_t kMostOtherPlacements = 16;

// OtherPlacementUppers()
//
// For each path of `table`, sorted by input: what the entries of
// doubtfulPlacements() may add to it in the readings that put them below a
// running timer. An entry in doubt at depth d is read below its listed
// parent; had that parent stopped before a running timer at its depth
// began, the entry is that timer's child. Running timers nest from the top,
// so the other path is the chain of running placeholders down to depth
// d - 1, then the entry's name: `(running timer)/(running timer)/Inner`
// for an `Inner` read below `(running timer)/Read input`. Its children go
// with it, or may leave it in turn. Only paths that the table lists count:
// a path no input lists has no figure to widen.
std::vector<std::vector<InputUpper>> OtherPlacementUppers(
    const CallPathTable& table);

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_OTHER_PLACEMENTS_H_
