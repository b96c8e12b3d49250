// The diff's text table.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "text/seconds_text.h"
#include "text/text_table.h"
#include "views/diff/diff_writers.h"
#include "views/shown_path.h"

namespace kivreport {
namespace {

// Writes the diff as an aligned text table for reading, one row per path in the order of
// view.rows. Small helpers turn the delta and the ratio into cell text, and the ratio column also
// carries the status in words where a path is not on both sides. The columns are fixed before any
// row is added, so the cells of each row must follow the same order and the same condition for the
// file counts.
std::string FormatDelta(double delta) {
  // Below the printed resolution a difference of summed doubles is noise;
  // it must not show as "-0.000".
  if (std::fabs(delta) < 0.0005) return FormatSeconds(0.0);
  return (delta > 0.0 ? "+" : "") + FormatSeconds(delta);
}

// Unreadable values come first, whatever the status, because the sums leave them out and a ratio
// would mislead. A matched path with 2.0 before and 3.0 now gives "1.500x"; an old value of 0
// gives "-" instead of a division by zero.
std::string FormatRatio(const DiffRow& row) {
  if (row.unreadable) return "unreadable";
  switch (row.status) {
    case DiffStatus::kOnlyNew:
      return "only new";
    case DiffStatus::kOnlyOld:
      return "only old";
    case DiffStatus::kPossiblyHiddenInOld:
      return "possibly hidden in old";
    case DiffStatus::kPossiblyHiddenInNew:
      return "possibly hidden in new";
    case DiffStatus::kBoth:
      break;
  }
  if (row.oldValue <= 0.0) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3fx", row.newValue / row.oldValue);
  return buffer;
}

}  // namespace

void WriteDiffTable(const DiffView& view, std::ostream& out) {
  const CallPathTable& oldPaths = view.oldPaths;
  const CallPathTable& newPaths = view.newPaths;
  // With one input per side a file count could only be 0 or 1, which the value cells already show
  // by "-" or a number.
  const bool many =
      oldPaths.inputs().size() > 1 || newPaths.inputs().size() > 1;
  std::vector<Column> columns = {{"Path", Align::kLeft},
                                 {"Old s", Align::kRight},
                                 {"New s", Align::kRight},
                                 {"Delta s", Align::kRight},
                                 {"Ratio", Align::kRight}};
  if (many) {
    columns.push_back({"Old files", Align::kRight});
    columns.push_back({"New files", Align::kRight});
  }
  TextTable table(std::move(columns));
  for (const DiffRow& row : view.rows) {
    // An index is valid only in its own side's table, so the table and the index must be chosen
    // together.
    const std::string path = row.newPath >= 0
                                 ? ShownPath(newPaths, row.newPath)
                                 : ShownPath(oldPaths, row.oldPath);
    std::vector<std::string> cells = {
        path, row.oldPath >= 0 ? FormatSeconds(row.oldValue) : "-",
        row.newPath >= 0 ? FormatSeconds(row.newValue) : "-",
        FormatDelta(row.delta()), FormatRatio(row)};
    if (many) {
      auto files = [](const CallPathTable& paths, std::int32_t index) {
        return index < 0 ? std::string("0")
                         : std::to_string(
                               paths.paths()[static_cast<std::size_t>(index)]
                                   .perInput.size());
      };
      cells.push_back(files(oldPaths, row.oldPath));
      cells.push_back(files(newPaths, row.newPath));
    }
    table.AddRow(std::move(cells));
  }
  table.Write(out);
}

}  // namespace kivreport
