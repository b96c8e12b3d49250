// The data of the html page: the call paths of several report blocks merged
// into one table, written as the summary command's JSON.
#ifndef KIVREPORT_PAGE_DATA_H_
#define KIVREPORT_PAGE_DATA_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "report_model.h"

namespace kivreport {

// One block read: the file it came from and its 1-based number there.
struct SummaryInput {
  std::string file;
  std::size_t block = 1;
  const Block* data = nullptr;
};

// WritePageData()
//
// Writes one JSON object: "inputs" (file, block, title, date, cut_short,
// running, total), the sum of their totals, and "rows", one per call path
// merged over all inputs, largest total first, each with its path as an array
// of names, the index of its parent row, kind, count, total, self, mean,
// min, max, share of the parent, the number of inputs it occurs in, its
// total per input (null where absent) and min, mean, max and imbalance over
// the inputs it occurs in. Bytes that are not UTF-8 become U+FFFD.
void WritePageData(const std::vector<SummaryInput>& inputs, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_PAGE_DATA_H_
