// The list command's table.
#include "views/list/block_list.h"

#include <string>

#include "text/seconds_text.h"
#include "text/text_table.h"

namespace kivreport {

void WriteBlockList(const ReportFile& file, std::ostream& out) {
  TextTable table({{"#", Align::kRight},
                   {"Title", Align::kLeft},
                   {"Date", Align::kLeft},
                   {"Entries", Align::kRight},
                   {"Top-level s", Align::kRight},
                   {"Note", Align::kLeft}});
  for (std::size_t i = 0; i < file.blocks.size(); ++i) {
    const Block& block = file.blocks[i];
    table.AddRow({std::to_string(i + 1), std::string(block.title),
                  std::string(block.dateText),
                  std::to_string(ListedEntryCount(block)),
                  FormatSeconds(TopLevelSeconds(block)),
                  block.cutShort ? "cut short" : ""});
  }
  table.Write(out);
}

}  // namespace kivreport
