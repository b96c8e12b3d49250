// Ranges of seconds and the marks they earn.
#include "model/seconds_range.h"

namespace kivreport {
namespace {

// Figures are whole milliseconds; half of one absorbs the rounding of
// summed value texts, so that 2 ms off counts as more than 1 ms and
// exactly 1 ms does not.
constexpr double kRounding = 0.0005;
constexpr double kMarkedShare = 0.05;

// True when `far` lies more than 1 ms and 5 % of `figure` from it.
bool FarFrom(double figure, double far) {
  return far > kTickSeconds + kRounding &&
         far > kMarkedShare * figure + kRounding;
}

}  // namespace

SecondsRange& SecondsRange::operator+=(const SecondsRange& other) {
  if (lower && other.lower) {
    *lower += *other.lower;
  } else {
    lower.reset();
  }
  if (upper && other.upper) {
    *upper += *other.upper;
  } else {
    upper.reset();
  }
  return *this;
}

bool FarAbove(double figure, double bound) {
  return FarFrom(figure, bound - figure);
}

bool MayBeLow(double figure, const SecondsRange& range) {
  return !range.upper || FarAbove(figure, *range.upper);
}

bool MayBeHigh(double figure, const SecondsRange& range) {
  return !range.lower || FarFrom(figure, figure - *range.lower);
}

}  // namespace kivreport
