// The summary's export to Hatchet's literal format: the merged call paths.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "views/hatchet_literal.h"
#include "views/summary/summary_writers.h"

namespace kivreport {

HatchetTree SummaryHatchetTree(const CallPathTable& paths,
                               const std::vector<SummaryRow>& rows) {
  HatchetTree tree;
  const std::size_t inputCount = paths.inputs().size();
  const bool many = inputCount > 1;
  tree.metrics = {kHatchetInclusive, kHatchetExclusive};
  if (many) {
    tree.metrics.insert(
        tree.metrics.end(),
        {kHatchetInclusiveMin, kHatchetInclusiveMax, kHatchetImbalance});
  }
  tree.metrics.insert(tree.metrics.end(),
                      {kHatchetInclusiveLower, kHatchetInclusiveUpper});
  const auto pathOf = [&](const SummaryRow& row) -> const CallPath& {
    return paths.paths()[static_cast<std::size_t>(row.path)];
  };
  // The part of each path's total that its rows below leave uncovered, so
  // that a path left out by --depth or --min-share counts as its parent's
  // own time, as in show.
  std::vector<double> covered(rows.size(), 0.0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    tree.AddNode(DisplayName(pathOf(rows[r]).name), rows[r].parentRow);
  }
  for (const SummaryRow& row : rows) {
    if (row.parentRow >= 0) {
      covered[static_cast<std::size_t>(row.parentRow)] += pathOf(row).total;
    }
  }
  // Every figure is a mean over all inputs, an input that lacks the path
  // counted as 0, as diff counts it: a mean is then linear in the totals,
  // so a node's time (inc) is its time plus its children's in every node,
  // as Hatchet's operations assume.
  const auto inputs = static_cast<double>(std::max<std::size_t>(inputCount, 1));
  const std::size_t metrics = tree.metrics.size();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SummaryRow& row = rows[r];
    const CallPath& path = pathOf(row);
    // Hatchet has no place for a note, so a figure that lacks a value
    // which could not be read is not given at all.
    if (path.unreadable > 0) continue;
    std::optional<double>* values = &tree.values[r * metrics];
    const double mean = path.total / inputs;
    values[0] = mean;
    if (!row.selfUnknown) {
      values[1] = ExclusiveSeconds(path.total, covered[r]) / inputs;
    }
    std::size_t next = 2;
    if (many) {
      double min = 0.0;
      double max = 0.0;
      if (!path.perInput.empty()) {
        const auto [low, high] =
            std::minmax_element(path.perInput.begin(), path.perInput.end(),
                                [](const InputTotal& a, const InputTotal& b) {
                                  return a.total < b.total;
                                });
        min = path.perInput.size() < inputCount ? 0.0 : low->total;
        max = high->total;
      }
      values[next++] = min;
      values[next++] = max;
      values[next++] = mean > 0.0 ? max / mean : 1.0;
    }
    // The inputs that lack the path's parent cannot hold the path: they
    // add 0 to either end. An open end stays open (null).
    const SecondsRange& range = row.over.totalRange;
    if (range.lower) values[next] = *range.lower / inputs;
    ++next;
    if (range.upper) values[next] = *range.upper / inputs;
  }
  AddUnreadableRests(tree);
  return tree;
}

void WriteSummaryHatchet(const CallPathTable& paths,
                         const std::vector<SummaryRow>& rows,
                         std::ostream& out) {
  WriteHatchetLiteral(SummaryHatchetTree(paths, rows), out);
}

}  // namespace kivreport
