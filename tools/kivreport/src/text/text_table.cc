// Table layout.
#include "text/text_table.h"

#include <algorithm>
#include <utility>

#include "text/utf8_text.h"

namespace kivreport {
// Collects rows of text cells and lays them out in aligned columns. Nothing is written until
// Write(), because a column's width depends on its widest cell in all the rows. Write() changes no
// state, so more rows can be added and the table written again.
TextTable::TextTable(std::vector<Column> columns)
    : columns_(std::move(columns)) {}

void TextTable::AddRow(std::vector<std::string> cells) {
  // Gives each row exactly one cell per column, missing ones empty, so that Write() can index
  // row[c] without a check.
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
}

void TextTable::Write(std::ostream& out) const {
  std::vector<std::size_t> widths(columns_.size());
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    widths[c] = Utf8Length(columns_[c].heading);
    for (const auto& row : rows_) {
      widths[c] = std::max(widths[c], Utf8Length(row[c]));
    }
  }
  auto writeRow = [&](auto cellOf) {
    std::string line;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const std::string& cell = cellOf(c);
      // The subtraction cannot wrap below 0, since widths[c] is the maximum over these same cells.
      const std::string pad(widths[c] - Utf8Length(cell), ' ');
      if (c > 0) line += "  ";
      if (columns_[c].align == Align::kRight) line += pad;
      line += cell;
      if (columns_[c].align == Align::kLeft) line += pad;
    }
    // For a line of spaces only, npos + 1 is 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  };
  writeRow(
      [&](std::size_t c) -> const std::string& { return columns_[c].heading; });
  for (const auto& row : rows_) {
    writeRow([&](std::size_t c) -> const std::string& { return row[c]; });
  }
}

}  // namespace kivreport
