// Where a block's text proves that a timer was running, and which lines
// such a timer could hold.
#ifndef KIVREPORT_READ_RUNNING_TIMER_POLICY_H_
#define KIVREPORT_READ_RUNNING_TIMER_POLICY_H_

#include "model/report_model.h"
#include "read/listing_shape.h"

namespace kivreport {

// A block is read as written with every listed timer stopped, unless its
// text proves a running timer:
//
//   the line                                          reading
//   one level below its parent, fitting in what       its child
//     the parent's children before it leave
//   one level below a placeholder or at the top       its child
//   more than one level below its parent              a running timer's
//   one level below a listed parent, not fitting      a running timer's
//   a value that cannot be read                       its parent's child
//
// How much of the parent its children leave uncovered proves nothing: a
// loop of short calls beside one listed phase leaves most of it to timers
// of 1 ms or less.
bool ProvesRunningTimer(const Entry& line, const ParentSoFar& parent);

// Once a running timer is proven, a listed entry's place is in doubt where
// a running timer could hold its line (ListingShape), its parent is a
// listed timer, and nothing closes that parent's children before it:
//
//   the parent                               placement in doubt
//   a placeholder, or none (the top)         no
//   a listed timer with an "Unaccounted"     no: that line ends its children
//     line
//   a listed timer in a block cut short      no: the cut may have taken the
//                                            line that would tell
//   any other listed timer                   yes
bool PlacementInDoubt(const Entry& parent, bool runningTimerCouldHold,
                      bool cutShort);

}  // namespace kivreport

#endif  // KIVREPORT_READ_RUNNING_TIMER_POLICY_H_
