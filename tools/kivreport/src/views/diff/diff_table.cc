// The diff's text table.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/seconds_text.h"
#include "text/text_table.h"
#include "views/diff/diff_writers.h"
#include "views/path_notes.h"
#include "views/shown_path.h"

namespace kivreport {
namespace {

// Turns the diff into aligned text. WriteDiffTable() makes one row of cells per diff row and hands
// it to a TextTable; the helpers before it format the delta, the ratio and the doubt about the
// ratio. It goes over the rows twice, because the notes decide whether there is a Note column and
// a TextTable takes its columns when it is made.
std::string FormatDelta(double delta) {
  // Below the printed resolution a difference of summed doubles is noise;
  // it must not show as "-0.000".
  if (std::fabs(delta) < 0.0005) return FormatSeconds(0.0);
  // A negative number brings its own sign, so just the plus is added: 0.25 shows as "+0.250".
  return (delta > 0.0 ? "+" : "") + FormatSeconds(delta);
}

// Words or "-" stand where DiffRatio() is NaN. RatioMayBeLow() and RatioMayBeHigh() are false for
// NaN, so such a cell gets no mark and no note; keep the conditions here and in DiffRatio() alike.
// "unreadable" is tested first and hides the status.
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

// The space fills the mark's place, so that with a mark one character wide the digits of marked
// and unmarked ratios line up.
std::string_view RatioMark(const DiffRow& row) {
  const std::string_view mark =
      RangeMark(RatioMayBeLow(row), RatioMayBeHigh(row));
  return mark.empty() ? std::string_view(" ") : mark;
}

// Example: means of 1 s and 2 s show 2.000x. If the old range is 1 to 1.25 s and the new one 2 to
// 3 s, the note gives 1.600x (2 / 1.25) to 3.000x (3 / 1).
std::string RatioNote(const DiffRow& row) {
  const bool low = RatioMayBeLow(row);
  const bool high = RatioMayBeHigh(row);
  if (!low && !high) return "";
  const SecondsRange range = DiffRatioRange(row);
  const auto ratio = [](const std::optional<double>& value, const char* open) {
    if (!value) return std::string(open);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3fx", *value);
    return std::string(buffer);
  };
  return std::string(RangeMark(low, high)) + " ratio may be " +
         ratio(range.lower, "0") + " to " + ratio(range.upper, "unbounded");
}

}  // namespace

void WriteDiffTable(const DiffView& view, std::ostream& out) {
  const CallPathTable& oldPaths = view.oldPaths;
  const CallPathTable& newPaths = view.newPaths;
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
  // The ratio's mark and, where some row has one, a note on where the true
  // ratio lies; a diff of figures that leave no doubt keeps its columns.
  std::vector<std::string> notes;
  bool anyNote = false;
  for (const DiffRow& row : view.rows) {
    notes.push_back(RatioNote(row));
    anyNote = anyNote || !notes.back().empty();
  }
  if (anyNote) columns.push_back({"Note", Align::kLeft});
  TextTable table(std::move(columns));
  for (std::size_t r = 0; r < view.rows.size(); ++r) {
    const DiffRow& row = view.rows[r];
    const std::string path = row.newPath >= 0
                                 ? ShownPath(newPaths, row.newPath)
                                 : ShownPath(oldPaths, row.oldPath);
    // AddRow() needs one cell per column, so the tests of `many` and `anyNote` here must keep the
    // order in which the columns were added. A side without the path shows "-", not "0.000".
    std::vector<std::string> cells = {
        path, row.oldPath >= 0 ? FormatSeconds(row.oldValue) : "-",
        row.newPath >= 0 ? FormatSeconds(row.newValue) : "-",
        FormatDelta(row.delta()),
        FormatRatio(row) +
            std::string(anyNote ? RatioMark(row) : std::string_view())};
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
    if (anyNote) cells.push_back(notes[r]);
    table.AddRow(std::move(cells));
  }
  table.Write(out);
}

}  // namespace kivreport
