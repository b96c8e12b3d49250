// Per-input figures of a path, their bounds and their statistics.
#include "model/over_inputs.h"

#include <algorithm>
#include <cmath>

#include "model/hidden_time.h"

namespace kivreport {
namespace {

// Figures are whole milliseconds; half of one absorbs the rounding of
// summed value texts, so that 2 ms more counts as more than 1 ms and
// exactly 1 ms more does not.
constexpr double kRounding = 0.0005;
constexpr double kLowShare = 0.05;
// The report's values are whole ticks of the library's millisecond clock.
constexpr double kTicksPerSecond = 1000.0;

// The total of `path` in `input`, or nullptr when the input lacks it.
const InputTotal* TotalIn(const CallPath& path, std::uint32_t input) {
  const auto found =
      std::lower_bound(path.perInput.begin(), path.perInput.end(), input,
                       [](const InputTotal& each, std::uint32_t wanted) {
                         return each.input < wanted;
                       });
  if (found == path.perInput.end() || found->input != input) return nullptr;
  return &*found;
}

// The value at rank (n - 1) * fraction of `sorted`, interpolated linearly
// between its neighbours.
double Percentile(const std::vector<double>& sorted, double fraction) {
  const double rank = static_cast<double>(sorted.size() - 1) * fraction;
  const auto below = static_cast<std::size_t>(std::floor(rank));
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double weight = rank - static_cast<double>(below);
  return sorted[below] + weight * (sorted[above] - sorted[below]);
}

}  // namespace

bool MayBeLow(double total, double upper) {
  const double more = upper - total;
  return more > kShortTimerSeconds + kRounding &&
         more > kLowShare * total + kRounding;
}

InputFigures::InputFigures(const CallPathTable& paths)
    : paths_(paths),
      hiddenChild_(paths.paths().size(), -1),
      listingInputs_(paths.paths().size()) {
  const auto& all = paths.paths();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CallPath& path = all[i];
    if (path.parent < 0) continue;
    const auto parent = static_cast<std::size_t>(path.parent);
    if (path.kind == EntryKind::kHidden) {
      hiddenChild_[parent] = static_cast<std::int32_t>(i);
    }
    for (const InputTotal& each : path.perInput) {
      listingInputs_[parent].push_back(each.input);
    }
  }
  for (auto& inputs : listingInputs_) {
    std::sort(inputs.begin(), inputs.end());
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
  }
}

std::vector<InputFigure> InputFigures::Of(std::int32_t index) const {
  const auto& all = paths_.paths();
  const CallPath& path = all[static_cast<std::size_t>(index)];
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
    if (const InputTotal* own = TotalIn(path, figure.input)) {
      figure.present = true;
      figure.total = own->total;
    }
    figure.upper = figure.total;
  }
  // Nothing shows hidden time at the top or below a placeholder.
  if (path.parent < 0) return figures;
  const auto parentIndex = static_cast<std::size_t>(path.parent);
  const CallPath& parent = all[parentIndex];
  if (parent.kind != EntryKind::kTimer) return figures;
  const std::int32_t hidden =
      path.kind == EntryKind::kHidden ? -1 : hiddenChild_[parentIndex];
  const auto& listing = listingInputs_[parentIndex];
  for (InputFigure& figure : figures) {
    double more = 0.0;
    if (hidden >= 0) {
      const InputTotal* there =
          TotalIn(all[static_cast<std::size_t>(hidden)], figure.input);
      if (there != nullptr) more = there->total;
    }
    // A parent that lists nothing below it may have spent all of its time
    // in children too short for a line.
    if (!figure.present && more <= 0.0 &&
        !std::binary_search(listing.begin(), listing.end(), figure.input)) {
      more = TotalIn(parent, figure.input)->total;
    }
    figure.upper = figure.total + more;
    figure.mayBeLow = MayBeLow(figure.total, figure.upper);
  }
  return figures;
}

OverInputs InputFigures::Over(std::int32_t path) const {
  const std::vector<InputFigure> figures = Of(path);
  OverInputs over;
  over.inputsCounted = figures.size();
  if (figures.empty()) return over;
  // Each total is whole ticks, summed in doubles that round it apart from
  // an equal total summed in another order: the statistics work on the
  // ticks, so that equal totals tie and spread by 0.
  const auto ticksOf = [](double seconds) {
    return static_cast<double>(std::llround(seconds * kTicksPerSecond));
  };
  std::vector<double> sorted;
  sorted.reserve(figures.size());
  double min = ticksOf(figures.front().total);
  double max = min;
  over.minInput = figures.front().input;
  over.maxInput = figures.front().input;
  double sum = 0.0;
  for (const InputFigure& figure : figures) {
    const double ticks = ticksOf(figure.total);
    sum += ticks;
    over.upper += figure.upper;
    over.mayBeLow = over.mayBeLow || figure.mayBeLow;
    if (ticks < min) {
      min = ticks;
      over.minInput = figure.input;
    }
    if (ticks > max) {
      max = ticks;
      over.maxInput = figure.input;
    }
    sorted.push_back(ticks);
  }
  const auto n = static_cast<double>(figures.size());
  const double mean = sum / n;
  double squares = 0.0;
  for (double value : sorted) squares += (value - mean) * (value - mean);
  std::sort(sorted.begin(), sorted.end());
  over.min = min / kTicksPerSecond;
  over.max = max / kTicksPerSecond;
  over.mean = mean / kTicksPerSecond;
  over.stddev = std::sqrt(squares / n) / kTicksPerSecond;
  over.median = Percentile(sorted, 0.5) / kTicksPerSecond;
  over.p90 = Percentile(sorted, 0.9) / kTicksPerSecond;
  over.imbalance = mean > 0.0 ? max / mean : 1.0;
  over.totalMayBeLow = MayBeLow(sum / kTicksPerSecond, over.upper);
  return over;
}

}  // namespace kivreport
