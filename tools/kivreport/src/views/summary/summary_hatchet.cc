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
  const bool many = paths.inputs().size() > 1;
  tree.metrics = {kHatchetInclusive, kHatchetExclusive};
  if (many) {
    tree.metrics.insert(
        tree.metrics.end(),
        {kHatchetInclusiveMin, kHatchetInclusiveMax, kHatchetImbalance});
  }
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
  const std::size_t metrics = tree.metrics.size();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SummaryRow& row = rows[r];
    const CallPath& path = pathOf(row);
    // Hatchet has no place for a note, so a figure that lacks a value
    // which could not be read is not given at all.
    if (path.unreadable > 0) continue;
    // The means count every input that holds the path's parent, an input
    // lacking the path as 0, so that a node's time (inc) is its time plus
    // its children's, as Hatchet expects.
    const OverInputs& over = row.over;
    const auto inputs =
        static_cast<double>(std::max<std::size_t>(over.inputsCounted, 1));
    std::optional<double>* values = &tree.values[r * metrics];
    values[0] = many ? over.mean : path.total;
    if (!row.selfUnknown) {
      values[1] = ExclusiveSeconds(path.total, covered[r]) / inputs;
    }
    if (many) {
      values[2] = over.min;
      values[3] = over.max;
      values[4] = over.imbalance;
    }
  }
  return tree;
}

void WriteSummaryHatchet(const CallPathTable& paths,
                         const std::vector<SummaryRow>& rows,
                         std::ostream& out) {
  WriteHatchetLiteral(SummaryHatchetTree(paths, rows), out);
}

}  // namespace kivreport
