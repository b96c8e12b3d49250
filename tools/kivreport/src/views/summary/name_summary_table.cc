// The summary by name as a text table.
#include <string>
#include <utility>

#include "text/seconds_text.h"
#include "text/text_table.h"
#include "views/path_notes.h"
#include "views/summary/name_summary_writers.h"

namespace kivreport {

// Lays the rows out as text cells and prints them once all are added. The headings are set up
// front, and the cells of a row follow the same order: ten of each, from name to note.
void WriteNameSummaryTable(const CallPathTable&,
                           const std::vector<NameRow>& rows,
                           std::ostream& out) {
  std::vector<Column> columns = {{"Name", Align::kLeft}};
  for (const char* heading : {"Count", "Total s", "Self s", "Mean s", "Min s",
                              "Max s", "Share", "Paths"}) {
    columns.push_back({heading, Align::kRight});
  }
  columns.push_back({"Note", Align::kLeft});
  TextTable table(std::move(columns));
  for (const NameRow& row : rows) {
    // The text is formatted before the flag is looked at, so the formatters also run on the
    // figures of unknown rows.
    const auto known = [](bool unknown, std::string text) {
      return unknown ? std::string("?") : std::move(text);
    };
    // SummaryNote() takes a call path, so a temporary one carries the row's sums to it. Only these
    // three fields are set; a note that needs another one must have it copied here as well.
    CallPath notePath;
    notePath.kind = row.kind;
    notePath.unreadable = row.unreadable;
    notePath.mayBeParentSelf = row.mayBeParentSelf;
    table.AddRow({std::string(DisplayName(row.name)), std::to_string(row.count),
                  known(row.totalUnknown, FormatSeconds(row.total)),
                  known(row.selfUnknown, FormatSeconds(row.self)),
                  known(row.valuesUnknown, FormatMeanSeconds(row.mean)),
                  known(row.valuesUnknown, FormatSeconds(row.min)),
                  known(row.valuesUnknown, FormatSeconds(row.max)),
                  known(row.totalUnknown, FormatPercent(row.share)),
                  std::to_string(row.paths), SummaryNote(notePath)});
  }
  table.Write(out);
}

}  // namespace kivreport
