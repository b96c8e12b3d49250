// The list command's table: one row per block of a file.
#ifndef KIVREPORT_VIEWS_LIST_BLOCK_LIST_H_
#define KIVREPORT_VIEWS_LIST_BLOCK_LIST_H_

#include <ostream>

#include "model/report_model.h"

namespace kivreport {

// WriteBlockList()
//
// Writes index (from 1), title, date text, number of listed entries, the sum
// of the top-level entries in seconds, and "cut short" for blocks that end
// early.
void WriteBlockList(const ReportFile& file, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_LIST_BLOCK_LIST_H_
