// A path's figures input by input, with the most each can be, and their
// statistics over the inputs: the spread of ranks or runs.
#ifndef KIVREPORT_MODEL_OVER_INPUTS_H_
#define KIVREPORT_MODEL_OVER_INPUTS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/call_paths.h"

namespace kivreport {

// A path in one input that holds the path's parent (every input, at the top).
struct InputFigure {
  std::uint32_t input = 0;
  // True when the input lists the path.
  bool present = false;
  // The path's total there, 0 where the input lacks it.
  double total = 0.0;
  // The most the total can be: `total` plus the time of the parent's timers
  // of 1 ms or less there, which the path may hold, or, where the input
  // lacks the path and its parent lists no child at all, the parent's total.
  double upper = 0.0;
  // MayBeLow(total, upper).
  bool mayBeLow = false;
};

// Statistics of a path's per-input totals over the inputs that hold its
// parent (all inputs for a top-level path); an input that lacks the path
// there counts as 0.
struct OverInputs {
  // Number of inputs counted.
  std::size_t inputsCounted = 0;
  double min = 0.0;
  double mean = 0.0;
  // Percentiles by linear interpolation between the sorted totals: the
  // value at rank (n - 1) * p, counted from 0.
  double median = 0.0;
  double p90 = 0.0;
  // Population standard deviation (divided by n).
  double stddev = 0.0;
  double max = 0.0;
  // Indices in CallPathTable::inputs() of the min and the max, the first
  // one on a tie.
  std::uint32_t minInput = 0;
  std::uint32_t maxInput = 0;
  // max / mean, 1 when the mean is 0.
  double imbalance = 1.0;
  // True when some input's total may be low (InputFigure::mayBeLow): every
  // figure above then stands on values that may be too small.
  bool mayBeLow = false;
  // The most the path's total over all inputs can be: the sum of the
  // inputs' `upper`, and MayBeLow() of the path's total against it.
  double upper = 0.0;
  bool totalMayBeLow = false;
};

// MayBeLow()
//
// True when `upper` exceeds `total` by more than 1 ms and by more than 5 %
// of `total`.
bool MayBeLow(double total, double upper);

// InputFigures tells, for any path of a table, its figure in each input and
// the statistics over them. It keeps a reference to `paths`, which must
// outlive it and not change.
class InputFigures {
 public:
  explicit InputFigures(const CallPathTable& paths);

  // The figures of `path` in the inputs that hold its parent, in input
  // order.
  std::vector<InputFigure> Of(std::int32_t path) const;

  // The statistics of Of(path).
  OverInputs Over(std::int32_t path) const;

 private:
  const CallPathTable& paths_;
  // For each path, its child of kind kHidden, or -1.
  std::vector<std::int32_t> hiddenChild_;
  // For each path, the inputs in which some path below it is present,
  // ascending.
  std::vector<std::vector<std::uint32_t>> listingInputs_;
};

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_OVER_INPUTS_H_
