// Table layout and number formatting.
#include "text_table.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "utf8_text.h"

namespace kivreport {
namespace {

// Lays out text tables and formats the numbers that go into them. Cells arrive as finished
// strings, so a caller formats its figures first, adds the rows and calls Write() last. Write()
// goes over the rows twice, once to measure the columns and once to print.
std::string FormatFixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

TextTable::TextTable(std::vector<Column> columns)
    : columns_(std::move(columns)) {}

void TextTable::AddRow(std::vector<std::string> cells) {
  // A short row is filled with empty cells and a long one loses its extra cells, so the loops in
  // Write() can rely on the column count.
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
}

void TextTable::Write(std::ostream& out) const {
  std::vector<std::size_t> widths(columns_.size());
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    // Starting from the heading keeps a column wide enough when there are no rows or only narrow
    // cells.
    widths[c] = Utf8Length(columns_[c].heading);
    for (const auto& row : rows_) {
      widths[c] = std::max(widths[c], Utf8Length(row[c]));
    }
  }
  auto writeRow = [&](auto cellOf) {
    std::string line;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const std::string& cell = cellOf(c);
      // Padding is counted in characters, not bytes: in a column 4 wide, "é" gets 3 spaces
      // although it takes 2 bytes.
      const std::string pad(widths[c] - Utf8Length(cell), ' ');
      if (c > 0) line += "  ";
      if (columns_[c].align == Align::kRight) line += pad;
      line += cell;
      if (columns_[c].align == Align::kLeft) line += pad;
    }
    // Removes the padding of a left-aligned last column; an entirely blank line becomes empty, as
    // npos + 1 is 0.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  };
  // The explicit reference return type avoids copying each cell.
  writeRow(
      [&](std::size_t c) -> const std::string& { return columns_[c].heading; });
  for (const auto& row : rows_) {
    writeRow([&](std::size_t c) -> const std::string& { return row[c]; });
  }
}

std::string FormatSeconds(double seconds) { return FormatFixed(seconds, 3); }

std::string FormatMeanSeconds(double seconds) {
  return FormatFixed(seconds, 6);
}

std::string FormatPercent(double fraction) {
  // A fraction of 0.1234 becomes 12.3%.
  return FormatFixed(fraction * 100.0, 1) + "%";
}

}  // namespace kivreport
