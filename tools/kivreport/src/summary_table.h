// The summary command: entries merged by call path over one or more inputs.
#ifndef KIVREPORT_SUMMARY_TABLE_H_
#define KIVREPORT_SUMMARY_TABLE_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "call_paths.h"
#include "view_options.h"

namespace kivreport {

struct SummaryRow {
  std::int32_t path;
  // Index of the row of the parent path, or -1 at the top.
  std::int32_t parentRow = -1;
  // Total minus the paths below (listed and hidden), never below 0.
  double self = 0.0;
  // True when a path below has values that could not be read, so `self`
  // is not known.
  bool selfUnknown = false;
  // True when no value of the path could be read: its total, mean, min,
  // max and share are not known and are shown as such, never as 0.
  bool valuesUnknown = false;
  double mean = 0.0;
  // The path's total over its parent path's total (over the sum of the
  // top-level totals for a top-level path); 0 when that total is 0.
  double share = 0.0;
};

// BuildSummary()
//
// One row per path of `paths` that `options` keep, in the order they ask;
// equal keys keep the order of first appearance. A row's parent is always
// kept with it.
std::vector<SummaryRow> BuildSummary(const CallPathTable& paths,
                                     const ViewOptions& options = {});

// WriteSummaryTable()
//
// Writes the rows as an aligned table: path, count, total, self, mean, min,
// max, share of the parent and a note; with more than one input also the
// number of inputs holding the path, min, mean and max of its per-input
// totals, the input of the maximum and the imbalance.
void WriteSummaryTable(const CallPathTable& paths,
                       const std::vector<SummaryRow>& rows, std::ostream& out);

// WriteSummaryJson()
//
// The document that tools/kivreport/README.md describes: format_version,
// command, inputs, total and one object per row.
void WriteSummaryJson(const CallPathTable& paths,
                      const std::vector<SummaryRow>& rows, std::ostream& out);

// WriteSummaryCsv()
//
// A heading row, then one row per summary row with the fields of the JSON
// rows; the path as CsvPath() writes it.
void WriteSummaryCsv(const CallPathTable& paths,
                     const std::vector<SummaryRow>& rows, std::ostream& out);

// The table's note for a row: what a hidden or placeholder path stands for,
// and how many of its values could not be read.
std::string SummaryNote(const CallPath& path);

// How an input is named in tables: the file and, for a file with more
// blocks in the table, "#N".
std::string InputLabel(const CallPathTable& paths, std::uint32_t input);

}  // namespace kivreport

#endif  // KIVREPORT_SUMMARY_TABLE_H_
