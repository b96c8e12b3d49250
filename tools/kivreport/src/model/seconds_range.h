// The span that holds a figure's true time, and when a figure is far enough
// from either end of it to be marked.
#ifndef KIVREPORT_MODEL_SECONDS_RANGE_H_
#define KIVREPORT_MODEL_SECONDS_RANGE_H_

#include <optional>

namespace kivreport {

// The library's clock ticks in whole milliseconds and a value is its stop
// tick minus its start tick, so a listed value lies within one tick of the
// true time either way. A timer of one tick or less gets no line: its true
// time is under two ticks.
inline constexpr double kTickSeconds = 0.001;

// SecondsRange
//
// Seconds between which a figure's true time lies, under what the library
// guarantees. A side that nothing in the files bounds is open (nullopt):
// JSON writes it as null, never as 0. `lower` is never above `upper`.
struct SecondsRange {
  std::optional<double> lower;
  std::optional<double> upper;

  // The range of a sum: each side the sum of the sides, open where any is.
  SecondsRange& operator+=(const SecondsRange& other);
};

// MayBeLow()
//
// True when the figure `figure` may be low: the range's upper end is open
// or exceeds the figure by more than 1 ms and by more than 5 % of it.
bool MayBeLow(double figure, const SecondsRange& range);

// MayBeHigh()
//
// True when the figure may be high: the lower end is open or lies below
// the figure by more than 1 ms and by more than 5 % of it.
bool MayBeHigh(double figure, const SecondsRange& range);

// FarAbove()
//
// True when `bound` exceeds `figure` by more than 1 ms and by more than
// 5 % of `figure`: the test behind MayBeLow() for a bound that is known.
bool FarAbove(double figure, double bound);

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_SECONDS_RANGE_H_
