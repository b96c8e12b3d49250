// Whether listed values fit in the timer above them.
#ifndef KIVREPORT_READ_VALUE_FIT_H_
#define KIVREPORT_READ_VALUE_FIT_H_

#include <algorithm>

namespace kivreport {

// The writer leaves out entries of 1 ms or less: one tick.
inline constexpr double kUntimed = 0.001;

// Values are whole milliseconds written with up to 10 significant digits,
// which is exact for every value that 32-bit ticks give; sums of many of
// them are compared with room for the rounding of double arithmetic only,
// well below one millisecond.
inline double Slack(double parentSeconds) {
  return 1e-10 * std::max(1.0, parentSeconds) + 1e-6;
}

// True when `value` fits in a timer of `parentSeconds` whose children
// before it took `childSeconds`.
inline bool FitsUnder(double value, double parentSeconds, double childSeconds) {
  return value <= parentSeconds - childSeconds + Slack(parentSeconds);
}

}  // namespace kivreport

#endif  // KIVREPORT_READ_VALUE_FIT_H_
