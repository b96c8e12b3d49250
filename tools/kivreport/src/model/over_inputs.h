// A path's figures input by input, with the range that holds each one's
// truth, and their statistics over the inputs: the spread of ranks or runs.
#ifndef KIVREPORT_MODEL_OVER_INPUTS_H_
#define KIVREPORT_MODEL_OVER_INPUTS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/call_paths.h"
#include "model/other_placements.h"
#include "model/seconds_range.h"

namespace kivreport {

// A path in one input that holds the path's parent (every input, at the top).
struct InputFigure {
  std::uint32_t input = 0;
  // True when the input lists the path.
  bool present = false;
  // The path's total there, 0 where the input lacks it.
  double total = 0.0;
  // The range that holds the path's true total there. Lower end: the lower
  // ends of its entries (InputTotal::lower), 0 where the input lacks it.
  // Upper end: the upper ends of its entries, plus what its parent's
  // timers of 1 ms or less there may hold (twice the hidden time, as each
  // may have run just under two ticks) and what the parent's entries show
  // no split of (UnshownChildTime()), and never more than the parent's
  // upper end there less the lower ends of the path's siblings. At the top
  // nothing shows hidden time, so the upper end is that of the entries.
  // Open below a placeholder (a running or unlisted timer has no value, so
  // nothing bounds the calls of 1 ms or less it may also hold) and where a
  // value that bounds it cannot be read. Plus the upper ends of the
  // entries there that another reading puts on the path
  // (OtherPlacementUppers()).
  SecondsRange range;
  // MayBeLow(total, range) and MayBeHigh(total, range).
  bool mayBeLow = false;
  bool mayBeHigh = false;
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
  // The ranges of min, mean, median, p90 and max: each statistic taken over
  // the inputs' lower ends and over their upper ends (InputFigure::range).
  // Each grows with every input's total, so the true statistic lies
  // between. The standard deviation and the imbalance have no range; they
  // may be off either way when mayBeLow or mayBeHigh is set.
  SecondsRange minRange;
  SecondsRange meanRange;
  SecondsRange medianRange;
  SecondsRange p90Range;
  SecondsRange maxRange;
  // True when some input's total may be low (InputFigure::mayBeLow), or
  // may be high: the figures above then stand on values that may be off.
  bool mayBeLow = false;
  bool mayBeHigh = false;
  // The range of the path's total over all inputs (CallPath::total): the
  // sum of the inputs' ranges, and MayBeLow() and MayBeHigh() of the total
  // against it.
  SecondsRange totalRange;
  bool totalMayBeLow = false;
  bool totalMayBeHigh = false;
};

// StatisticsOver()
//
// The statistics of `figures`, one per input counted (InputFigure::range
// set), with the ranges that hold the true ones.
OverInputs StatisticsOver(const std::vector<InputFigure>& figures);

// InputFigures tells, for any path of a table, its figure in each input,
// the range that holds its truth there and the statistics over them. It
// keeps a reference to `paths`, which must outlive it and not change.
class InputFigures {
 public:
  explicit InputFigures(const CallPathTable& paths);

  // The figures of `path` in the inputs that hold its parent, in input
  // order.
  std::vector<InputFigure> Of(std::int32_t path) const;

  // The statistics of Of(path).
  OverInputs Over(std::int32_t path) const;

  // Over(path).totalRange, without the rest of the statistics. Besides
  // the inputs of Of(), it holds the entries of inputs that lack the
  // path's parent which another reading puts on the path.
  SecondsRange TotalRange(std::int32_t path) const;

  // UnseenChildUpper()
  //
  // The most that a child of `parent` which the table lacks may have held
  // unseen, as calls of 1 ms or less, summed over the inputs that hold
  // `parent`: in each, what Of() gives a path that the input lacks.
  // +infinity (nothing bounds it) at the top (`parent` -1) and below a
  // placeholder.
  double UnseenChildUpper(std::int32_t parent) const;

  // UnseenChildUpperAt()
  //
  // The same in one input: the one of `parent`'s figures
  // (CallPath::perInput) at `slot`. +infinity below a placeholder.
  double UnseenChildUpperAt(std::int32_t parent, std::size_t slot) const;

  // SelfRanges()
  //
  // For every path, the range that holds its true self time (its total
  // less the paths below it, never below 0): from its lower end less its
  // children's upper ends to its upper end less their lower ends.
  std::vector<SecondsRange> SelfRanges() const;

 private:
  // The upper end of `path` in `input` (+infinity when open), `present`
  // the path's figures there or nullptr where it lacks them.
  double UpperIn(std::int32_t path, std::uint32_t input,
                 const InputTotal* present) const;

  // What other readings of entries in doubt add to `path` in inputs that
  // lack its parent, which Of() does not count.
  double UncountedOtherUpper(std::int32_t path) const;

  const CallPathTable& paths_;
  // For each path, its child of kind kHidden, or -1.
  std::vector<std::int32_t> hiddenChild_;
  // For each path and each of its InputTotal: the upper end of its true
  // total there (+infinity when open), and the sum of its children's
  // lower ends there.
  std::vector<std::vector<double>> upper_;
  std::vector<std::vector<double>> childLower_;
  // For each path, what other readings of entries in doubt add to it.
  std::vector<std::vector<InputUpper>> otherUpper_;
};

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_OVER_INPUTS_H_
