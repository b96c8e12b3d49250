// Aligned plain-text tables for the list, summary and diff commands.
#ifndef KIVREPORT_TEXT_TEXT_TABLE_H_
#define KIVREPORT_TEXT_TEXT_TABLE_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace kivreport {

enum class Align { kLeft, kRight };

struct Column {
  std::string heading;
  Align align;
};

// TextTable collects rows and writes them with every column as wide as its
// widest cell, two spaces between columns and no trailing spaces. Widths
// count UTF-8 characters, not bytes.
class TextTable {
 public:
  explicit TextTable(std::vector<Column> columns);

  // AddRow() appends a row; it must have one cell per column.
  void AddRow(std::vector<std::string> cells);

  void Write(std::ostream& out) const;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace kivreport

#endif  // KIVREPORT_TEXT_TEXT_TABLE_H_
