// The summary command: a block's entries merged by call path.
#ifndef KIVREPORT_SUMMARY_TABLE_H_
#define KIVREPORT_SUMMARY_TABLE_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "call_paths.h"

namespace kivreport {

struct SummaryRow {
  std::int32_t path;
  double mean;
  // The path's total over its parent path's total (over the sum of the
  // top-level totals for a top-level path); 0 when that total is 0.
  double share;
};

// BuildSummary()
//
// One row per path of `paths`, largest total first; equal totals keep the
// order of first appearance.
std::vector<SummaryRow> BuildSummary(const CallPathTable& paths);

// WriteSummaryTable()
//
// Writes the rows as an aligned table: path, count, total, mean, min, max
// and share of the parent.
void WriteSummaryTable(const CallPathTable& paths,
                       const std::vector<SummaryRow>& rows, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_SUMMARY_TABLE_H_
