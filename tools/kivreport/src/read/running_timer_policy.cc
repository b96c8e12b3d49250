// The proof of a running timer.
#include "read/running_timer_policy.h"

#include "read/value_fit.h"

namespace kivreport {

// Weighs a line against its would-be parent by depth first, then by time: at the top (depth 0, not
// listed) a line at depth 1 proves nothing, one at depth 2 does.
bool ProvesRunningTimer(const Entry& line, const ParentSoFar& parent) {
  if (line.depth != parent.depth + 1) return true;
  if (!parent.listed || line.unreadable || parent.unreadable) return false;
  return !FitsUnder(line.seconds, parent.seconds, parent.childSeconds);
}

bool PlacementInDoubt(const Entry& parent, bool runningTimerCouldHold,
                      bool cutShort) {
  return runningTimerCouldHold && IsListed(parent) &&
         parent.unaccounted == 0.0 && !cutShort;
}

}  // namespace kivreport
