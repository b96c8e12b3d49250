// Diff rows and their table.
#include "diff_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "text_table.h"

namespace kivreport {
namespace {

// Pairs the call paths of two tables and prints the pairs as a text table. BuildDiff() goes
// through the new table first, looks up each path below its parent's match in the old table, then
// adds the old paths that nothing matched and sorts by size of change. WriteDiffTable() keeps the
// order of the rows it gets. Rows hold only indexes and totals, so they must be printed with the
// same two tables they were built from.
std::string FormatDelta(double delta) {
  // Below the printed resolution a difference of summed doubles is noise;
  // it must not show as "-0.000".
  if (std::fabs(delta) < 0.0005) return FormatSeconds(0.0);
  return (delta > 0.0 ? "+" : "") + FormatSeconds(delta);
}

// The one-sided cases come first because a missing side has a total of 0.0 and would otherwise
// print as "-" or "0.000x". Old 2.0 and new 1.5 give "0.750x".
std::string FormatRatio(const DiffRow& row) {
  if (row.oldPath < 0) return "only new";
  if (row.newPath < 0) return "only old";
  if (row.oldTotal <= 0.0) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3fx", row.newTotal / row.oldTotal);
  return buffer;
}

}  // namespace

std::vector<DiffRow> BuildDiff(const CallPathTable& oldPaths,
                               const CallPathTable& newPaths) {
  const auto& olds = oldPaths.paths();
  const auto& news = newPaths.paths();
  // Parents come before children, so a parent's match is known in time.
  std::vector<std::int32_t> oldOfNew(news.size(), -1);
  std::vector<bool> oldMatched(olds.size(), false);
  std::vector<DiffRow> rows;
  rows.reserve(news.size() + olds.size());
  for (std::size_t i = 0; i < news.size(); ++i) {
    const CallPath& path = news[i];
    std::int32_t match = -1;
    const bool parentMatched =
        path.parent < 0 || oldOfNew[static_cast<std::size_t>(path.parent)] >= 0;
    // A path below an unmatched parent has no match either. Without this test its parent's -1
    // would be passed to Find() as the top level, and it could pair with an unrelated top-level
    // path of the same name.
    if (parentMatched) {
      const std::int32_t oldParent =
          path.parent < 0 ? -1
                          : oldOfNew[static_cast<std::size_t>(path.parent)];
      match = oldPaths.Find(oldParent, path.name, path.kind);
    }
    oldOfNew[i] = match;
    DiffRow row;
    row.newPath = static_cast<std::int32_t>(i);
    row.newTotal = path.total;
    if (match >= 0) {
      oldMatched[static_cast<std::size_t>(match)] = true;
      row.oldPath = match;
      row.oldTotal = olds[static_cast<std::size_t>(match)].total;
    }
    rows.push_back(row);
  }
  // What is left exists only in the old table; newPath stays -1 and newTotal 0.0, so the delta is
  // minus the old total.
  for (std::size_t i = 0; i < olds.size(); ++i) {
    if (oldMatched[i]) continue;
    DiffRow row;
    row.oldPath = static_cast<std::int32_t>(i);
    row.oldTotal = olds[i].total;
    rows.push_back(row);
  }
  // Sorting by absolute value puts -5 before +3. The sort must be stable, as ties keep the order
  // in which the two loops above added the rows.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const DiffRow& a, const DiffRow& b) {
                     return std::fabs(a.delta()) > std::fabs(b.delta());
                   });
  return rows;
}

void WriteDiffTable(const CallPathTable& oldPaths,
                    const CallPathTable& newPaths,
                    const std::vector<DiffRow>& rows, std::ostream& out) {
  TextTable table({{"Path", Align::kLeft},
                   {"Old s", Align::kRight},
                   {"New s", Align::kRight},
                   {"Delta s", Align::kRight},
                   {"Ratio", Align::kRight}});
  for (const DiffRow& row : rows) {
    const std::string path = row.newPath >= 0
                                 ? newPaths.PathText(row.newPath, "/")
                                 : oldPaths.PathText(row.oldPath, "/");
    table.AddRow({path, row.oldPath >= 0 ? FormatSeconds(row.oldTotal) : "-",
                  row.newPath >= 0 ? FormatSeconds(row.newTotal) : "-",
                  FormatDelta(row.delta()), FormatRatio(row)});
  }
  table.Write(out);
}

}  // namespace kivreport
