// Per-input figures of a path, their ranges and their statistics.
#include "model/over_inputs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivreport {
namespace {

// Stands for a missing upper end while figures are summed, sorted and divided, as infinity carries
// through all of these; RangeOf() turns it back into a range without an upper end.
constexpr double kOpen = std::numeric_limits<double>::infinity();

// The figures of `path` in `input`, or nullptr when the input lacks it.
const InputTotal* TotalIn(const CallPath& path, std::uint32_t input) {
  // The binary search relies on perInput being in ascending order of input. It stops at the first
  // entry not below the wanted one, so that entry must still be checked for a match.
  const auto found =
      std::lower_bound(path.perInput.begin(), path.perInput.end(), input,
                       [](const InputTotal& each, std::uint32_t wanted) {
                         return each.input < wanted;
                       });
  if (found == path.perInput.end() || found->input != input) return nullptr;
  return &*found;
}

// `total` must be a non-null result of TotalIn() on this same path, as the slot is its distance
// from the start of perInput. The slot also indexes the path's rows in upper_ and childLower_.
std::size_t SlotOf(const CallPath& path, const InputTotal* total) {
  return static_cast<std::size_t>(total - path.perInput.data());
}

// The value at rank (n - 1) * fraction of `sorted`, interpolated linearly
// between its neighbours; open (+infinity) when either neighbour is.
double Percentile(const std::vector<double>& sorted, double fraction) {
  // `sorted` must hold at least one value, or the unsigned size() - 1 wraps. Four values at 0.9
  // give rank 2.7: 0.3 of the value at index 2 plus 0.7 of the one at index 3.
  const double rank = static_cast<double>(sorted.size() - 1) * fraction;
  const auto below = static_cast<std::size_t>(std::floor(rank));
  // At the last rank there is no neighbour above, so the last value stands in for it.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double weight = rank - static_cast<double>(below);
  // Handled apart because infinity times a weight of 0, or infinity less infinity, would give NaN.
  // With weight 0 the upper neighbour has no say, so the lower one is returned, open or not.
  if (std::isinf(sorted[above])) return weight > 0.0 ? kOpen : sorted[below];
  return sorted[below] + weight * (sorted[above] - sorted[below]);
}

// What `added` holds for `input`, 0 when nothing.
double OtherUpperIn(const std::vector<InputUpper>& added,
                    std::uint32_t input) {
  const auto found =
      std::lower_bound(added.begin(), added.end(), input,
                       [](const InputUpper& each, std::uint32_t wanted) {
                         return each.input < wanted;
                       });
  return found == added.end() || found->input != input ? 0.0 : found->upper;
}

SecondsRange RangeOf(double lower, double upper) {
  SecondsRange range;
  range.lower = lower;
  // An open upper end stays unset. The max keeps a closed range from turning upside down when the
  // upper end comes out below the lower.
  if (!std::isinf(upper)) range.upper = std::max(lower, upper);
  return range;
}

}  // namespace

// Builds the per-input bounds in passes over the paths. The children's lower ends must be summed
// in full before the last pass, because UpperIn() subtracts the siblings' share of them from the
// parent's upper end.
InputFigures::InputFigures(const CallPathTable& paths)
    : paths_(paths),
      hiddenChild_(paths.paths().size(), -1),
      upper_(paths.paths().size()),
      childLower_(paths.paths().size()),
      otherUpper_(OtherPlacementUppers(paths)) {
  const auto& all = paths.paths();
  for (std::size_t i = 0; i < all.size(); ++i) {
    childLower_[i].assign(all[i].perInput.size(), 0.0);
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CallPath& path = all[i];
    if (path.parent < 0) continue;
    const auto parentIndex = static_cast<std::size_t>(path.parent);
    const CallPath& parent = all[parentIndex];
    if (path.kind == EntryKind::kHidden) {
      hiddenChild_[parentIndex] = static_cast<std::int32_t>(i);
    }
    for (const InputTotal& each : path.perInput) {
      const InputTotal* there = TotalIn(parent, each.input);
      if (there != nullptr) {
        // Children of every kind add here, the hidden one too, so the sum is all that the parent's
        // listed and hidden children surely took in that input.
        childLower_[parentIndex][SlotOf(parent, there)] += each.lower;
      }
    }
  }
  // Parents come first, so a parent's upper ends are known before its
  // children need them.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CallPath& path = all[i];
    upper_[i].reserve(path.perInput.size());
    for (const InputTotal& each : path.perInput) {
      upper_[i].push_back(
          UpperIn(static_cast<std::int32_t>(i), each.input, &each));
    }
  }
}

// Starts from the upper end of the path's own entries, adds what the parent may hold unseen in
// that input, and limits the result by the room left in the parent. It reads the parent's row of
// upper_, so that row must already be filled.
double InputFigures::UpperIn(std::int32_t index, std::uint32_t input,
                             const InputTotal* present) const {
  const auto& all = paths_.paths();
  const CallPath& path = all[static_cast<std::size_t>(index)];
  const double own = present != nullptr ? present->upper : 0.0;
  const double lower = present != nullptr ? present->lower : 0.0;
  // Nothing shows hidden time at the top.
  if (path.parent < 0) return own;
  const auto parentIndex = static_cast<std::size_t>(path.parent);
  const CallPath& parent = all[parentIndex];
  // A placeholder has no value of its own: a running timer went on after
  // the report, an unlisted one lost its line, and either may hold any
  // number of calls of the path that got no line.
  if (parent.kind != EntryKind::kTimer) return kOpen;
  const InputTotal* parentThere = TotalIn(parent, input);
  if (parentThere == nullptr) return own;
  const std::size_t slot = SlotOf(parent, parentThere);
  double more = parentThere->unshown;
  const std::int32_t hidden = hiddenChild_[parentIndex];
  // The hidden path's own upper end is already in `own`; adding it again would count it twice.
  if (hidden >= 0 && hidden != index) {
    if (const InputTotal* short_ =
            TotalIn(all[static_cast<std::size_t>(hidden)], input)) {
      more += short_->upper;
    }
  }
  // The parent's true time, less what its other children surely took.
  const double cap =
      upper_[parentIndex][slot] - (childLower_[parentIndex][slot] - lower);
  return std::max(lower, std::min(own + more, cap));
}

// Lists the inputs to count first, then fills in each figure. An input without the path keeps a
// total of 0 but still gets an upper end, worked out on the spot because upper_ has slots only for
// inputs that list the path.
std::vector<InputFigure> InputFigures::Of(std::int32_t index) const {
  const auto& all = paths_.paths();
  const auto at = static_cast<std::size_t>(index);
  const CallPath& path = all[at];
  std::vector<InputFigure> figures;
  // The inputs counted: every one at the top, else those holding the parent.
  if (path.parent < 0) {
    figures.resize(paths_.inputs().size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
      figures[i].input = static_cast<std::uint32_t>(i);
    }
  } else {
    for (const InputTotal& each :
         all[static_cast<std::size_t>(path.parent)].perInput) {
      InputFigure figure;
      figure.input = each.input;
      figures.push_back(figure);
    }
  }
  for (InputFigure& figure : figures) {
    double lower = 0.0;
    double upper = 0.0;
    if (const InputTotal* own = TotalIn(path, figure.input)) {
      figure.present = true;
      figure.total = own->total;
      lower = own->lower;
      upper = upper_[at][SlotOf(path, own)];
    } else {
      upper = UpperIn(index, figure.input, nullptr);
    }
    // Added after the parent's cap has been applied, and not stored in upper_, so the bounds
    // derived from upper_ do not include it.
    upper += OtherUpperIn(otherUpper_[at], figure.input);
    figure.range = RangeOf(lower, upper);
    figure.mayBeLow = MayBeLow(figure.total, figure.range);
    figure.mayBeHigh = MayBeHigh(figure.total, figure.range);
  }
  return figures;
}

OverInputs InputFigures::Over(std::int32_t path) const {
  const std::vector<InputFigure> figures = Of(path);
  OverInputs over = StatisticsOver(figures);
  // Inputs that lack the parent have no figure, so their share widens only the total's range; the
  // mean, percentiles and other statistics stay over the counted inputs. An upper end that is
  // already open needs no widening.
  const double uncounted = UncountedOtherUpper(path);
  if (uncounted > 0.0 && over.totalRange.upper) {
    double total = 0.0;
    for (const InputFigure& figure : figures) total += figure.total;
    over.totalRange =
        RangeOf(*over.totalRange.lower, *over.totalRange.upper + uncounted);
    over.totalMayBeLow = MayBeLow(total, over.totalRange);
  }
  return over;
}

SecondsRange InputFigures::TotalRange(std::int32_t path) const {
  double lower = 0.0;
  double upper = UncountedOtherUpper(path);
  for (const InputFigure& figure : Of(path)) {
    lower += *figure.range.lower;
    upper += figure.range.upper.value_or(kOpen);
  }
  return RangeOf(lower, upper);
}

// Takes just the inputs where the parent is absent. Of() has already added the share of the
// others, and counting those here would double it.
double InputFigures::UncountedOtherUpper(std::int32_t path) const {
  const auto at = static_cast<std::size_t>(path);
  const std::int32_t parent = paths_.paths()[at].parent;
  // Every input counts at the top.
  if (parent < 0) return 0.0;
  const CallPath& parentPath = paths_.paths()[static_cast<std::size_t>(parent)];
  double sum = 0.0;
  for (const InputUpper& each : otherUpper_[at]) {
    if (TotalIn(parentPath, each.input) == nullptr) sum += each.upper;
  }
  return sum;
}

double InputFigures::UnseenChildUpper(std::int32_t parent) const {
  if (parent < 0) return kOpen;
  const std::size_t slots =
      paths_.paths()[static_cast<std::size_t>(parent)].perInput.size();
  double sum = 0.0;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    sum += UnseenChildUpperAt(parent, slot);
  }
  return sum;
}

// Follows UpperIn() for a path with no entries in the input, so both its own and its lower end are
// 0 and the cap subtracts all the children's lower ends. If the parent's upper end is 2, its
// children surely took 1.995 and 0.01 may be unseen, the result is 0.005.
double InputFigures::UnseenChildUpperAt(std::int32_t parent,
                                        std::size_t slot) const {
  const auto at = static_cast<std::size_t>(parent);
  const CallPath& path = paths_.paths()[at];
  if (path.kind != EntryKind::kTimer) return kOpen;
  const InputTotal& here = path.perInput[slot];
  double more = here.unshown;
  const std::int32_t hidden = hiddenChild_[at];
  if (hidden >= 0) {
    if (const InputTotal* short_ = TotalIn(
            paths_.paths()[static_cast<std::size_t>(hidden)], here.input)) {
      more += short_->upper;
    }
  }
  const double cap = upper_[at][slot] - childLower_[at][slot];
  return std::max(0.0, std::min(more, cap));
}

// The first loop gathers every path's range and adds it to its parent; the second can subtract
// only once those sums are complete. Hidden paths count as children, so their time is not self
// time. A total of 5 to 5.002 with children of 3 to 3.004 gives 1.996 to 2.002.
std::vector<SecondsRange> InputFigures::SelfRanges() const {
  const auto& all = paths_.paths();
  std::vector<double> lower(all.size()), upper(all.size());
  std::vector<double> childLower(all.size(), 0.0);
  std::vector<double> childUpper(all.size(), 0.0);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const SecondsRange total = TotalRange(static_cast<std::int32_t>(i));
    lower[i] = *total.lower;
    upper[i] = total.upper.value_or(kOpen);
    if (all[i].parent >= 0) {
      const auto parent = static_cast<std::size_t>(all[i].parent);
      childLower[parent] += lower[i];
      childUpper[parent] += upper[i];
    }
  }
  std::vector<SecondsRange> self(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // An open end of a child leaves the parent's self time no bound below
    // but 0.
    const double least = std::isinf(childUpper[i])
                             ? 0.0
                             : std::max(0.0, lower[i] - childUpper[i]);
    self[i] = RangeOf(least, std::max(0.0, upper[i] - childLower[i]));
  }
  return self;
}

OverInputs StatisticsOver(const std::vector<InputFigure>& figures) {
  OverInputs over;
  over.inputsCounted = figures.size();
  // Without figures the defaults stand: zeros and an imbalance of 1. The code below needs at least
  // one figure for front(), Percentile() and the division by n.
  if (figures.empty()) return over;
  std::vector<double> sorted;
  std::vector<double> lowers;
  std::vector<double> uppers;
  sorted.reserve(figures.size());
  lowers.reserve(figures.size());
  uppers.reserve(figures.size());
  // Each total is whole ticks, summed in doubles that round it apart from
  // an equal total summed in another order: the statistics work on the
  // ticks, so that equal totals tie and spread by 0.
  // Ticks back to seconds by division, which rounds 158 ticks to the
  // double nearest 0.158 as the text's value is read.
  constexpr double kTicksPerSecond = 1.0 / kTickSeconds;
  const auto ticksOf = [](double seconds) {
    return static_cast<double>(std::llround(seconds * kTicksPerSecond));
  };
  double min = ticksOf(figures.front().total);
  double max = min;
  over.minInput = figures.front().input;
  over.maxInput = figures.front().input;
  double sum = 0.0;
  for (const InputFigure& figure : figures) {
    const double ticks = ticksOf(figure.total);
    sum += ticks;
    over.mayBeLow = over.mayBeLow || figure.mayBeLow;
    over.mayBeHigh = over.mayBeHigh || figure.mayBeHigh;
    // The strict comparisons here and for the maximum keep the first input when totals tie.
    if (ticks < min) {
      min = ticks;
      over.minInput = figure.input;
    }
    if (ticks > max) {
      max = ticks;
      over.maxInput = figure.input;
    }
    sorted.push_back(ticks);
    // The range ends stay in seconds and are not rounded to ticks, unlike the totals.
    lowers.push_back(*figure.range.lower);
    uppers.push_back(figure.range.upper.value_or(kOpen));
  }
  const auto n = static_cast<double>(figures.size());
  const double mean = sum / n;
  double squares = 0.0;
  for (double value : sorted) squares += (value - mean) * (value - mean);
  std::sort(sorted.begin(), sorted.end());
  over.min = min / kTicksPerSecond;
  over.max = max / kTicksPerSecond;
  over.mean = mean / kTicksPerSecond;
  // The squares are in ticks squared, so the root comes before the change to seconds. Totals of
  // 100 and 300 ticks have mean 200 and squares summing to 20000; the root of 20000 / 2 is 100
  // ticks.
  over.stddev = std::sqrt(squares / n) / kTicksPerSecond;
  over.median = Percentile(sorted, 0.5) / kTicksPerSecond;
  over.p90 = Percentile(sorted, 0.9) / kTicksPerSecond;
  over.imbalance = mean > 0.0 ? max / mean : 1.0;
  // From here on the sum is in seconds, the unit of the range it is compared with below.
  sum /= kTicksPerSecond;

  double lowerSum = 0.0;
  double upperSum = 0.0;
  for (std::size_t i = 0; i < lowers.size(); ++i) {
    lowerSum += lowers[i];
    upperSum += uppers[i];
  }
  over.totalRange = RangeOf(lowerSum, upperSum);
  over.meanRange = RangeOf(lowerSum / n, upperSum / n);
  // The two lists are sorted independently, so equal positions no longer mean the same input. That
  // is intended: the k-th smallest truth lies between the k-th smallest lower end and the k-th
  // smallest upper end. Ranges 1 to 9 and 2 to 3 give a minimum of 1 to 3 and a maximum of 2 to 9.
  std::sort(lowers.begin(), lowers.end());
  std::sort(uppers.begin(), uppers.end());
  over.minRange = RangeOf(lowers.front(), uppers.front());
  over.maxRange = RangeOf(lowers.back(), uppers.back());
  // Open ends sort last, so one of them need not open every statistic. With upper ends 1, 2 and
  // open, the median's rank is exactly 1 and gives 2, while the 90th percentile's rank of 1.8
  // reaches the open end.
  over.medianRange = RangeOf(Percentile(lowers, 0.5), Percentile(uppers, 0.5));
  over.p90Range = RangeOf(Percentile(lowers, 0.9), Percentile(uppers, 0.9));
  over.totalMayBeLow = MayBeLow(sum, over.totalRange);
  over.totalMayBeHigh = MayBeHigh(sum, over.totalRange);
  return over;
}

}  // namespace kivreport
