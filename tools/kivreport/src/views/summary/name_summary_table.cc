// The summary by name as a text table.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "text/seconds_text.h"
#include "text/text_table.h"
#include "views/path_notes.h"
#include "views/shown_path.h"
#include "views/summary/name_summary_writers.h"

namespace kivreport {
namespace {

// Builds the table of the summary by name in two passes over the rows. The first finds which
// columns hold a mark for a figure that may be low or high; the second turns each row into cells,
// with "?" for an unknown figure and a padded mark where the column has one, and gathers the note.
// Headings and cells are pushed separately but under the same test for several inputs, so a column
// added to one must be added at the same place in the other.
std::string FormatRatio(double ratio) {
  char buffer[64];
  // Text that does not fit is cut at 63 characters instead of overrunning the buffer; 1.256 gives
  // "1.26".
  std::snprintf(buffer, sizeof buffer, "%.2f", ratio);
  return buffer;
}

std::string_view MarkOf(double figure, const SecondsRange& range) {
  return RangeMark(MayBeLow(figure, range), MayBeHigh(figure, range));
}

}  // namespace

void WriteNameSummaryTable(const CallPathTable& paths,
                           const std::vector<NameRow>& rows,
                           std::ostream& out) {
  // With a single input the figures per input would only repeat the total, so their columns are
  // left out.
  const bool many = paths.inputs().size() > 1;
  std::vector<Column> columns = {{"Name", Align::kLeft}};
  if (many) columns.push_back({"Files", Align::kRight});
  for (const char* heading : {"Count", "Total s", "Self s", "Mean s", "Min s",
                              "Max s", "Share", "Paths"}) {
    columns.push_back({heading, Align::kRight});
  }
  if (many) {
    for (const char* heading : {"Min/in s", "Mean/in s", "Max/in s"}) {
      columns.push_back({heading, Align::kRight});
    }
    columns.push_back({"Min in", Align::kLeft});
    columns.push_back({"Max in", Align::kLeft});
    columns.push_back({"Imbalance", Align::kRight});
  }
  columns.push_back({"Note", Align::kLeft});

  // Where some figure of a column carries a mark, the others get a space in
  // its place, so that the digits stay aligned.
  bool totalMarks = false;
  bool selfMarks = false;
  bool overMarks = false;
  for (const NameRow& row : rows) {
    if (!row.totalUnknown) {
      totalMarks =
          totalMarks || !MarkOf(row.total, row.over.totalRange).empty();
      // One flag serves the three figures per input and the imbalance, so doubt in one row pads
      // all four columns.
      overMarks = overMarks || row.over.mayBeLow || row.over.mayBeHigh;
    }
    if (!row.selfUnknown) {
      selfMarks = selfMarks || !MarkOf(row.self, row.selfRange).empty();
    }
  }
  // A mark is dropped when `marks` is false, so the pass above has to raise the flag for a column
  // before its marks can show. With the flag raised, "1.50" without a mark becomes "1.50 ".
  const auto marked = [](std::string cell, bool marks, std::string_view mark) {
    if (marks) cell += mark.empty() ? std::string_view(" ") : mark;
    return cell;
  };

  TextTable table(std::move(columns));
  for (const NameRow& row : rows) {
    // Both arguments are evaluated before the choice, so the formatters run for unknown figures
    // too and their text is then discarded.
    const auto known = [](bool unknown, std::string text) {
      return unknown ? std::string("?") : std::move(text);
    };
    const OverInputs& over = row.over;
    const bool unknown = row.totalUnknown;
    // Exists only to hand SummaryNote() these three values of the row; every other field keeps its
    // default, so a note that depends on another field needs it copied here as well.
    CallPath notePath;
    notePath.kind = row.kind;
    notePath.unreadable = row.unreadable;
    notePath.mayBeParentSelf = row.mayBeParentSelf;
    std::vector<std::string> cells = {std::string(DisplayName(row.name))};
    if (many) cells.push_back(std::to_string(row.files));
    cells.push_back(std::to_string(row.count));
    cells.push_back(marked(known(unknown, FormatSeconds(row.total)), totalMarks,
                           unknown ? "" : MarkOf(row.total, over.totalRange)));
    cells.push_back(
        marked(known(row.selfUnknown, FormatSeconds(row.self)), selfMarks,
               row.selfUnknown ? "" : MarkOf(row.self, row.selfRange)));
    // These three depend on all entries, not just the outermost ones. If the outermost entry of a
    // name is unreadable but one nested in it reads 2 s, Total is "?" while Min and Max still show
    // 2 s.
    cells.push_back(known(row.valuesUnknown, FormatMeanSeconds(row.mean)));
    cells.push_back(known(row.valuesUnknown, FormatSeconds(row.min)));
    cells.push_back(known(row.valuesUnknown, FormatSeconds(row.max)));
    cells.push_back(known(unknown, FormatPercent(row.share)));
    cells.push_back(std::to_string(row.paths));
    if (many) {
      const auto overMark = [&](double figure, const SecondsRange& range) {
        return unknown ? std::string_view() : MarkOf(figure, range);
      };
      cells.push_back(marked(known(unknown, FormatSeconds(over.min)), overMarks,
                             overMark(over.min, over.minRange)));
      cells.push_back(marked(known(unknown, FormatMeanSeconds(over.mean)),
                             overMarks, overMark(over.mean, over.meanRange)));
      cells.push_back(marked(known(unknown, FormatSeconds(over.max)), overMarks,
                             overMark(over.max, over.maxRange)));
      cells.push_back(known(unknown, InputLabel(paths, over.minInput)));
      cells.push_back(known(unknown, InputLabel(paths, over.maxInput)));
      // The imbalance gets the same mark whichever way the figures may be off, and the note below
      // spells that mark out.
      const bool uncertain = !unknown && (over.mayBeLow || over.mayBeHigh);
      cells.push_back(marked(known(unknown, FormatRatio(over.imbalance)),
                             overMarks,
                             uncertain ? kUncertainMark : std::string_view()));
    }
    std::string note = SummaryNote(notePath);
    // Parts are joined by "; " and an empty part adds no separator: "a", "" and "b" give "a; b".
    const auto addNote = [&note](std::string more) {
      if (!more.empty()) note += (note.empty() ? "" : "; ") + more;
    };
    if (!unknown) {
      // As by path: the total's range, then that the spread may be off.
      std::string range = RangeNote(row.total, over.totalRange);
      // Appended to the range text with a comma, so that everything about the total stays one part
      // of the note.
      if (many && (over.mayBeLow || over.mayBeHigh)) {
        range += (range.empty() ? "" : ", ") + std::string("per input ") +
                 std::string(RangeMark(over.mayBeLow, over.mayBeHigh)) +
                 ", " + std::string(kUncertainMark) + " imbalance uncertain";
      }
      addNote(range);
    }
    // A name with nothing below it has its total's note already.
    if (!row.selfUnknown && row.self != row.total) {
      const std::string self = RangeNote(row.self, row.selfRange);
      // Tested before the prefix is added, since "self " alone would no longer count as empty in
      // addNote().
      if (!self.empty()) addNote("self " + self);
    }
    // The note is moved away here, so any addNote() call has to come before this line.
    cells.push_back(std::move(note));
    table.AddRow(std::move(cells));
  }
  table.Write(out);
}

}  // namespace kivreport
