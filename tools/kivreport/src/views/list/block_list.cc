// The list command's table.
#include "views/list/block_list.h"

#include <string>

#include "text/seconds_text.h"
#include "text/shown_text.h"
#include "text/text_table.h"

namespace kivreport {

// Copies the title and date into strings that the row owns, so the row stays usable after its
// block is gone. The count and the total are worked out here, while the block is at hand.
BlockListRow ListRowOf(const Block& block) {
  BlockListRow row;
  row.title = std::string(block.title);
  row.dateText = std::string(block.dateText);
  row.listedEntries = ListedEntryCount(block);
  row.topLevelSeconds = TopLevelSeconds(block);
  row.cutShort = block.cutShort;
  return row;
}

void WriteBlockList(const std::vector<BlockListRow>& rows, std::ostream& out) {
  TextTable table({{"#", Align::kRight},
                   {"Title", Align::kLeft},
                   {"Date", Align::kLeft},
                   {"Entries", Align::kRight},
                   {"Top-level s", Align::kRight},
                   {"Note", Align::kLeft}});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BlockListRow& row = rows[i];
    // The index is the row's position plus one, so `rows` must hold the blocks in file order with
    // none left out for it to number them rightly. The cells must keep the order of the headings
    // above.
    table.AddRow(
        {std::to_string(i + 1), ShownText(row.title, kMostShownNameCharacters),
         ShownText(row.dateText), std::to_string(row.listedEntries),
         FormatSeconds(row.topLevelSeconds), row.cutShort ? "cut short" : ""});
  }
  table.Write(out);
}

}  // namespace kivreport
