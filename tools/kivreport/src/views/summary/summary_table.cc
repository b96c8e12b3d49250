// The summary's text table.
#include <cstdio>
#include <string>
#include <utility>

#include "text/seconds_text.h"
#include "text/shown_text.h"
#include "text/text_table.h"
#include "views/path_notes.h"
#include "views/shown_path.h"
#include "views/summary/summary_writers.h"

namespace kivreport {
namespace {

// Builds the summary table in three passes: it fixes the columns, scans the rows to learn which
// figures carry marks, then fills one list of cells per row and hands the finished table to the
// stream. Cells are matched to columns by position alone, so the order in which a row pushes them
// must mirror the order of the headings. The flag for several inputs gates the same columns in
// both places. The marks have to be known before the first cell is formatted, because one marked
// figure changes the padding of its whole column.
std::string FormatRatio(double ratio) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", ratio);
  return buffer;
}

}  // namespace

void WriteSummaryTable(const CallPathTable& paths,
                       const std::vector<SummaryRow>& rows, std::ostream& out) {
  // One input gives 9 columns (path, seven figures, note); more than one gives 16. Each row below
  // must push exactly as many cells under the same condition.
  const bool many = paths.inputs().size() > 1;
  std::vector<Column> columns = {{"Path", Align::kLeft}};
  if (many) columns.push_back({"Files", Align::kRight});
  for (const char* heading :
       {"Count", "Total s", "Self s", "Mean s", "Min s", "Max s", "Share"}) {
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
  const auto markOf = [](double figure, const SecondsRange& range) {
    return RangeMark(MayBeLow(figure, range), MayBeHigh(figure, range));
  };
  // One flag per group of columns: the four per-input figures, imbalance included, share
  // `overMarks`, so a mark in one of them pads all four.
  bool totalMarks = false;
  bool selfMarks = false;
  bool overMarks = false;
  for (const SummaryRow& row : rows) {
    // An unreadable row prints "?" without a mark, so it must not make a column reserve room for
    // one.
    if (row.valuesUnknown) continue;
    totalMarks =
        totalMarks || row.over.totalMayBeLow || row.over.totalMayBeHigh;
    overMarks = overMarks || row.over.mayBeLow || row.over.mayBeHigh;
    selfMarks = selfMarks ||
                (!row.selfUnknown && !markOf(row.self, row.selfRange).empty());
  }
  // With marks in use, an unmarked "1.50" becomes "1.50 " and so lines up with a marked neighbour;
  // without them the cell is returned unchanged.
  const auto marked = [](std::string cell, bool marks, std::string_view mark) {
    if (marks) cell += mark.empty() ? std::string_view(" ") : mark;
    return cell;
  };

  TextTable table(std::move(columns));
  for (const SummaryRow& row : rows) {
    const CallPath& path = paths.paths()[static_cast<std::size_t>(row.path)];
    const OverInputs& over = row.over;
    std::vector<std::string> cells = {ShownPath(paths, row.path)};
    if (many) cells.push_back(std::to_string(path.perInput.size()));
    const bool unknown = row.valuesUnknown;
    const auto seconds = [unknown](double value) {
      return unknown ? std::string("?") : FormatSeconds(value);
    };
    const auto meanSeconds = [unknown](double value) {
      return unknown ? std::string("?") : FormatMeanSeconds(value);
    };
    const std::string_view totalMark =
        unknown ? "" : markOf(path.total, over.totalRange);
    // The elements of an initializer list are const, so each is copied into `cell`, which can then
    // be moved.
    for (std::string cell :
         {std::to_string(path.count),
          marked(seconds(path.total), totalMarks, totalMark),
          marked(row.selfUnknown ? "?" : FormatSeconds(row.self), selfMarks,
                 row.selfUnknown ? "" : markOf(row.self, row.selfRange)),
          meanSeconds(row.mean), seconds(path.min), seconds(path.max),
          unknown ? std::string("?") : FormatPercent(row.share)}) {
      cells.push_back(std::move(cell));
    }
    if (many) {
      const auto overMark = [&](double figure, const SecondsRange& range) {
        return unknown ? std::string_view() : markOf(figure, range);
      };
      // The imbalance has no range of its own, so it takes its mark from the flags of the
      // per-input figures.
      const bool uncertain = !unknown && (over.mayBeLow || over.mayBeHigh);
      cells.push_back(marked(seconds(over.min), overMarks,
                             overMark(over.min, over.minRange)));
      cells.push_back(marked(meanSeconds(over.mean), overMarks,
                             overMark(over.mean, over.meanRange)));
      cells.push_back(marked(seconds(over.max), overMarks,
                             overMark(over.max, over.maxRange)));
      cells.push_back(unknown ? "?" : InputLabel(paths, over.minInput));
      cells.push_back(unknown ? "?" : InputLabel(paths, over.maxInput));
      cells.push_back(marked(unknown ? "?" : FormatRatio(over.imbalance),
                             overMarks,
                             uncertain ? kUncertainMark : std::string_view()));
    }
    std::string note = SummaryNote(path);
    const std::string low = unknown ? "" : PathRangeNote(path, over, many);
    if (!low.empty()) note += (note.empty() ? "" : "; ") + low;
    // A path with nothing below it has its total's note already.
    const std::string self = row.selfUnknown || path.childTotal <= 0.0
                                 ? ""
                                 : RangeNote(row.self, row.selfRange);
    // Parts are joined only where present: "A", "B" and a self note "C" give "A; B; self C". The
    // prefix tells the self range from the total's.
    if (!self.empty()) note += (note.empty() ? "self " : "; self ") + self;
    cells.push_back(std::move(note));
    table.AddRow(std::move(cells));
  }
  table.Write(out);
}

}  // namespace kivreport
