// The list command's table: one row per block of a file.
#ifndef KIVREPORT_VIEWS_LIST_BLOCK_LIST_H_
#define KIVREPORT_VIEWS_LIST_BLOCK_LIST_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "model/report_model.h"

namespace kivreport {

// What the list shows of one block, kept in place of the block so that a
// file is listed block by block.
struct BlockListRow {
  std::string title;
  std::string dateText;
  std::size_t listedEntries = 0;
  double topLevelSeconds = 0.0;
  bool cutShort = false;
};

// The list's row of `block`.
BlockListRow ListRowOf(const Block& block);

// WriteBlockList()
//
// Writes index (from 1), title, date text, number of listed entries, the sum
// of the top-level entries in seconds, and "cut short" for blocks that end
// early.
void WriteBlockList(const std::vector<BlockListRow>& rows, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_LIST_BLOCK_LIST_H_
