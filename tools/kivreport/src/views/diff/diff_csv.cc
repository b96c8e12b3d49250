// The diff's CSV table.
#include <string_view>
#include <vector>

#include "text/csv_text.h"
#include "views/diff/diff_writers.h"

namespace kivreport {

// Writes the diff as CSV, a header line and then one line per row in the order view.rows already
// has. Each row holds indexes into the old and new path tables, with -1 for a side that lacks the
// path, so names, kind and file counts are looked up there while the values come from the row
// itself. The header and the stream chain below must keep the same column order.
void WriteDiffCsv(const DiffView& view, std::ostream& out) {
  const CallPathTable& oldPaths = view.oldPaths;
  const CallPathTable& newPaths = view.newPaths;
  out << "path,depth,kind,name,status,old,new,delta,ratio,old_files,"
         "new_files,hidden_bound,grew\n";
  for (const DiffRow& row : view.rows) {
    const std::vector<std::string_view> names =
        DiffPathNames(oldPaths, newPaths, row);
    const CallPath& path =
        row.newPath >= 0
            ? newPaths.paths()[static_cast<std::size_t>(row.newPath)]
            : oldPaths.paths()[static_cast<std::size_t>(row.oldPath)];
    auto files = [](const CallPathTable& paths, std::int32_t index) {
      return index < 0 ? std::size_t{0}
                       : paths.paths()[static_cast<std::size_t>(index)]
                             .perInput.size();
    };
    // An absent side leaves its value cell empty, unlike a measured 0, yet delta takes it as 0: a
    // new-only mean of 2.5 gives an empty old cell, 2.5 and a delta of 2.5.
    out << CsvField(CsvPath(names)) << ',' << names.size() << ','
        << KindName(path.kind) << ',' << CsvField(path.name) << ','
        << DiffStatusName(row.status) << ','
        << (row.oldPath >= 0 ? CsvNumber(row.oldValue) : "") << ','
        << (row.newPath >= 0 ? CsvNumber(row.newValue) : "") << ','
        << CsvNumber(row.delta()) << ',' << CsvNumber(DiffRatio(row)) << ','
        << files(oldPaths, row.oldPath) << ',' << files(newPaths, row.newPath)
        << ','
        << (row.status == DiffStatus::kPossiblyHiddenInOld ||
                    row.status == DiffStatus::kPossiblyHiddenInNew
                ? CsvSeconds(row.hiddenBound)
                : "")
        << ',' << (row.grew ? "true" : "false") << '\n';
  }
}

}  // namespace kivreport
