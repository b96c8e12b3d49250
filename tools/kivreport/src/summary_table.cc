// Summary rows and their table.
#include "summary_table.h"

#include <algorithm>
#include <string>

#include "text_table.h"

namespace kivreport {

// Turns the merged call paths into summary rows and prints them as an aligned table.
// BuildSummary() makes one row per path and sorts the rows by total, largest first.
// WriteSummaryTable() prints rows in the order it gets them, so the sorting has to be done before.
std::vector<SummaryRow> BuildSummary(const CallPathTable& paths) {
  std::vector<SummaryRow> rows;
  rows.reserve(paths.paths().size());
  for (std::size_t i = 0; i < paths.paths().size(); ++i) {
    const CallPath& path = paths.paths()[i];
    const double parentTotal =
        path.parent < 0
            ? paths.rootTotal()
            : paths.paths()[static_cast<std::size_t>(path.parent)].total;
    SummaryRow row;
    // The index is kept because sorting moves the rows; it is how a row still finds its path
    // afterwards.
    row.path = static_cast<std::int32_t>(i);
    row.mean = path.total / static_cast<double>(path.count);
    // A path with 2 s under a parent with 8 s gets 0.25, shown as 25.0%. The test avoids dividing
    // by a parent total of 0.
    row.share = parentTotal > 0.0 ? path.total / parentTotal : 0.0;
    rows.push_back(row);
  }
  // Rows were added in path order, so a stable sort leaves equal totals in that order.
  std::stable_sort(
      rows.begin(), rows.end(), [&](const SummaryRow& a, const SummaryRow& b) {
        return paths.paths()[static_cast<std::size_t>(a.path)].total >
               paths.paths()[static_cast<std::size_t>(b.path)].total;
      });
  return rows;
}

void WriteSummaryTable(const CallPathTable& paths,
                       const std::vector<SummaryRow>& rows, std::ostream& out) {
  TextTable table({{"Path", Align::kLeft},
                   {"Count", Align::kRight},
                   {"Total s", Align::kRight},
                   {"Mean s", Align::kRight},
                   {"Min s", Align::kRight},
                   {"Max s", Align::kRight},
                   {"Share", Align::kRight}});
  for (const SummaryRow& row : rows) {
    const CallPath& path = paths.paths()[static_cast<std::size_t>(row.path)];
    // The cells must follow the order of the headings above, as AddRow() matches them by position
    // only.
    table.AddRow({paths.PathText(row.path, "/"), std::to_string(path.count),
                  FormatSeconds(path.total), FormatMeanSeconds(row.mean),
                  FormatSeconds(path.min), FormatSeconds(path.max),
                  FormatPercent(row.share)});
  }
  table.Write(out);
}

}  // namespace kivreport
