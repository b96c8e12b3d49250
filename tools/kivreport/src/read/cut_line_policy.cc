// A value that a failed write may have cut.
#include "read/cut_line_policy.h"

#include "read/value_fit.h"
#include "text/seconds_text.h"

namespace kivreport {

// The value as read must fit, and the same value plus kUntimed must not: if both fit, a longer
// written value was possible and the result is false.
bool CutValueIsCertain(const EntryLine& line, const ParentSoFar& parent) {
  return parent.listed && !parent.unreadable &&
         parent.depth == line.depth - 1 &&
         FitsUnder(line.seconds, parent.seconds, parent.childSeconds) &&
         !FitsUnder(line.seconds + kUntimed, parent.seconds,
                    parent.childSeconds);
}

// Only builds the text; marking the entry unreadable is left to the caller.
std::string CutValueWarning(double seconds) {
  return "the value '" + FormatValue(seconds) +
         "' may be the start of a longer one: the block's last line may have "
         "been cut while it was written; the entry is marked unreadable";
}

}  // namespace kivreport
