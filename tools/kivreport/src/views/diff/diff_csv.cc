// The diff's CSV table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/csv_text.h"
#include "views/diff/diff_writers.h"

namespace kivreport {

// Writes the diff as a CSV header and one line per row of the view, in the view's order. Means,
// bounds and flags are read from the row, while DiffRatio() and DiffRatioRange() work out the
// ratio and its range. The fields must follow the header's 22 columns in order, so a new column
// needs a change in both places.
void WriteDiffCsv(const DiffView& view, std::ostream& out) {
  const CallPathTable& oldPaths = view.oldPaths;
  const CallPathTable& newPaths = view.newPaths;
  out << "path,depth,kind,name,status,old,new,delta,ratio,old_files,"
         "new_files,hidden_bound,grew,old_lower,old_upper,new_lower,"
         "new_upper,ratio_lower,ratio_upper,ratio_may_be_low,"
         "ratio_may_be_high,may_have_grown\n";
  // An open end of a range is an empty field.
  const auto bound = [](const std::optional<double>& value) {
    return value ? CsvNumber(*value) : std::string();
  };
  for (const DiffRow& row : view.rows) {
    const std::vector<std::string_view> names =
        DiffPathNames(oldPaths, newPaths, row);
    // A path found on the old side alone has a negative newPath, which must not be used as an
    // index.
    const CallPath& path =
        row.newPath >= 0
            ? newPaths.paths()[static_cast<std::size_t>(row.newPath)]
            : oldPaths.paths()[static_cast<std::size_t>(row.oldPath)];
    // Counts the inputs that hold the path, while the means divide by all inputs of the side: a
    // total of 3 s in 2 of 4 inputs shows 2 files and a mean of 0.75.
    auto files = [](const CallPathTable& paths, std::int32_t index) {
      return index < 0 ? std::size_t{0}
                       : paths.paths()[static_cast<std::size_t>(index)]
                             .perInput.size();
    };
    // A side without the path leaves its value empty, which tells it from a mean of 0; its file
    // count is still written, as 0.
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
        << ',' << (row.grew ? "true" : "false");
    const SecondsRange ratio = DiffRatioRange(row);
    out << ',' << bound(row.oldRange.lower) << ',' << bound(row.oldRange.upper)
        << ',' << bound(row.newRange.lower) << ',' << bound(row.newRange.upper)
        << ',' << bound(ratio.lower) << ',' << bound(ratio.upper) << ','
        << (RatioMayBeLow(row) ? "true" : "false") << ','
        << (RatioMayBeHigh(row) ? "true" : "false") << ','
        << (row.mayHaveGrown ? "true" : "false") << '\n';
  }
}

}  // namespace kivreport
