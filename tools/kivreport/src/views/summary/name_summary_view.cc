// Rows of the summary by timer name.
#include "views/summary/name_summary_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "model/tree_walk.h"
#include "views/summary/unseen_name_calls.h"

namespace kivreport {
namespace {

double SortValue(const NameRow& row, SortKey key) {
  switch (key) {
    case SortKey::kSelf:
      return row.self;
    case SortKey::kCount:
      return static_cast<double>(row.count);
    case SortKey::kMean:
      return row.mean;
    case SortKey::kMax:
      return row.max;
    default:
      return row.total;
  }
}

// For each path, whether no path above it ends with the same name and kind:
// the walk keeps, per row, how many paths of that row are open.
std::vector<bool> OutermostPaths(const CallPathTable& paths,
                                 const std::vector<std::size_t>& rowOfPath,
                                 std::size_t rowCount) {
  std::vector<bool> outermost(paths.paths().size(), false);
  std::vector<std::size_t> open(rowCount, 0);
  WalkPaths(
      paths,
      [&](std::int32_t path) {
        const auto at = static_cast<std::size_t>(path);
        outermost[at] = open[rowOfPath[at]]++ == 0;
      },
      [&](std::int32_t path) {
        --open[rowOfPath[static_cast<std::size_t>(path)]];
      });
  return outermost;
}

}  // namespace

std::vector<NameRow> BuildNameSummary(const CallPathTable& paths,
                                      const ViewOptions& options) {
  const auto& all = paths.paths();
  std::vector<NameRow> rows;
  std::vector<std::size_t> rowOfPath(all.size());
  // One map per kind, so a timer named like hidden time stays apart.
  std::array<std::unordered_map<std::string_view, std::size_t>, 4> rowOfName;
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto& byName = rowOfName[static_cast<std::size_t>(all[i].kind)];
    const auto found = byName.try_emplace(all[i].name, rows.size());
    if (found.second) {
      NameRow row;
      row.name = all[i].name;
      row.kind = all[i].kind;
      rows.push_back(row);
    }
    rowOfPath[i] = found.first->second;
  }

  // A path's self time is not known when a path below has a value that
  // could not be read, as in the summary by path.
  std::vector<bool> childUnreadable(all.size(), false);
  for (const CallPath& path : all) {
    if (path.unreadable > 0 && path.parent >= 0) {
      childUnreadable[static_cast<std::size_t>(path.parent)] = true;
    }
  }

  const std::vector<bool> outermost =
      OutermostPaths(paths, rowOfPath, rows.size());
  std::vector<double> sumOfAll(rows.size(), 0.0);
  std::vector<std::size_t> outerCount(rows.size(), 0);
  std::vector<std::size_t> outerUnreadable(rows.size(), 0);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CallPath& path = all[i];
    const std::size_t r = rowOfPath[i];
    NameRow& row = rows[r];
    const bool noneReadable = path.count == path.unreadable;
    if (!noneReadable) {
      const bool first = row.count == row.unreadable;
      row.min = first ? path.min : std::min(row.min, path.min);
      row.max = first ? path.max : std::max(row.max, path.max);
    }
    row.count += path.count;
    row.unreadable += path.unreadable;
    ++row.paths;
    sumOfAll[r] += path.total;
    row.self += paths.SelfSeconds(static_cast<std::int32_t>(i));
    row.selfUnknown = row.selfUnknown || childUnreadable[i] || noneReadable;
    row.mayBeParentSelf += path.mayBeParentSelf;
    if (outermost[i]) {
      row.total += path.total;
      outerCount[r] += path.count;
      outerUnreadable[r] += path.unreadable;
    }
  }

  // The spread over the inputs, as by path: the outermost paths' figures
  // summed input by input.
  const InputFigures figures(paths);
  const std::vector<SecondsRange> selfRanges = figures.SelfRanges();
  const std::size_t inputCount = paths.inputs().size();
  std::vector<std::vector<double>> lowers(rows.size()), uppers(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows[r].perInput.resize(inputCount);
    lowers[r].assign(inputCount, 0.0);
    uppers[r].assign(inputCount, 0.0);
    for (std::size_t input = 0; input < inputCount; ++input) {
      rows[r].perInput[input].input = static_cast<std::uint32_t>(input);
    }
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::size_t r = rowOfPath[i];
    rows[r].selfRange += selfRanges[i];
    if (!outermost[i]) continue;
    for (const InputFigure& figure : figures.Of(static_cast<std::int32_t>(i))) {
      InputFigure& sum = rows[r].perInput[figure.input];
      sum.present = sum.present || figure.present;
      sum.total += figure.total;
      lowers[r][figure.input] += *figure.range.lower;
      uppers[r][figure.input] +=
          figure.range.upper.value_or(std::numeric_limits<double>::infinity());
    }
  }
  // Calls of the name that got no line, below parents that list no path of
  // it.
  const std::vector<double> unseen =
      AddUnseenNameCalls(paths, figures, rowOfPath, rows.size(), uppers);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SecondsRange& self = rows[r].selfRange;
    if (self.upper) {
      if (std::isinf(unseen[r])) {
        self.upper.reset();
      } else {
        *self.upper += unseen[r];
      }
    }
    for (InputFigure& figure : rows[r].perInput) {
      figure.range.lower = lowers[r][figure.input];
      const double upper = uppers[r][figure.input];
      if (!std::isinf(upper)) {
        figure.range.upper = std::max(upper, *figure.range.lower);
      }
      figure.mayBeLow = MayBeLow(figure.total, figure.range);
      figure.mayBeHigh = MayBeHigh(figure.total, figure.range);
      if (figure.present) ++rows[r].files;
    }
    rows[r].over = StatisticsOver(rows[r].perInput);
  }

  const double whole = paths.rootTotal();
  const double limit = options.minSharePercent / 100.0 * whole;
  std::vector<NameRow> kept;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    NameRow& row = rows[r];
    const std::size_t readable = row.count - row.unreadable;
    row.valuesUnknown = readable == 0;
    row.totalUnknown = outerCount[r] == outerUnreadable[r];
    row.mean = readable > 0 ? sumOfAll[r] / static_cast<double>(readable) : 0.0;
    row.share = whole > 0.0 ? row.total / whole : 0.0;
    // A total that is not known may be large, so it is never left out.
    if (options.minSharePercent <= 0.0 || row.totalUnknown ||
        row.total >= limit) {
      kept.push_back(row);
    }
  }

  if (options.sort == SortKey::kName) {
    std::stable_sort(kept.begin(), kept.end(),
                     [](const NameRow& a, const NameRow& b) {
                       return DisplayName(a.name) < DisplayName(b.name);
                     });
  } else if (options.sort != SortKey::kTree) {
    std::stable_sort(
        kept.begin(), kept.end(), [&](const NameRow& a, const NameRow& b) {
          return SortValue(a, options.sort) > SortValue(b, options.sort);
        });
  }
  return kept;
}

}  // namespace kivreport
