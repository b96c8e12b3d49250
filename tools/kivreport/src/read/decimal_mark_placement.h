// Which lines a block read by one of two decimal marks would place
// elsewhere by the other.
#ifndef KIVREPORT_READ_DECIMAL_MARK_PLACEMENT_H_
#define KIVREPORT_READ_DECIMAL_MARK_PLACEMENT_H_

#include <vector>

#include "model/report_model.h"

namespace kivreport {

// MarkPlacementsTheOtherMarkMoves()
//
// `entries` are those of a block, in pre-order. A block whose decimal mark
// nothing decides (Entry::decimalMarkInDoubt) is read by one mark, and that
// reading decides which lines fit under which: "K: 3" fits in "S: 2,345"
// read as 2345 s, not in 2.345 s, where it can only be the child of a timer
// that was still running. Without a second tree, each listed child that the
// other reading takes from its listed parent gets Entry::placementInDoubt,
// so that its time counts for certain on neither path:
//
//   the child, by the other reading                  placement in doubt
//   fits in what its earlier siblings leave          no
//     of its parent
//   does not fit, or comes after a sibling that      yes: running timers
//     did not                                        hold a block's last
//                                                    lines
//   a value that cannot be read                      no: it fits either way
//   below a placeholder, or at the top               no: nothing to leave
//
// Entries of a block with no value in doubt are left as they are.
void MarkPlacementsTheOtherMarkMoves(std::vector<Entry>& entries);

}  // namespace kivreport

#endif  // KIVREPORT_READ_DECIMAL_MARK_PLACEMENT_H_
