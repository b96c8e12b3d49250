// The diff command: per call path totals of two blocks side by side.
#ifndef KIVREPORT_DIFF_TABLE_H_
#define KIVREPORT_DIFF_TABLE_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "call_paths.h"

namespace kivreport {

struct DiffRow {
  // Path in the old and in the new table; -1 on the side that lacks it.
  std::int32_t oldPath = -1;
  std::int32_t newPath = -1;
  double oldTotal = 0.0;
  double newTotal = 0.0;
  double delta() const { return newTotal - oldTotal; }
};

// BuildDiff()
//
// Matches paths by their names from the top down. Rows come largest
// absolute delta first; equal deltas keep new-side order, then old-only
// paths in their order.
std::vector<DiffRow> BuildDiff(const CallPathTable& oldPaths,
                               const CallPathTable& newPaths);

// WriteDiffTable()
//
// Writes path, old and new totals, delta and ratio (new over old); a path
// on one side only shows "-" for the other total and "only old" or
// "only new" as its ratio.
void WriteDiffTable(const CallPathTable& oldPaths,
                    const CallPathTable& newPaths,
                    const std::vector<DiffRow>& rows, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_DIFF_TABLE_H_
