// Reads one listing line: indentation, name and value.
#ifndef KIVREPORT_ENTRY_LINE_H_
#define KIVREPORT_ENTRY_LINE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace kivreport {

struct EntryLine {
  // Two leading spaces per level; an odd space left over belongs to the name.
  std::int32_t depth = 0;
  // The bytes between the indentation and the last ": ".
  std::string_view name;
  double seconds = 0.0;
};

// ParseEntryLine()
//
// Reads `line` into `entry` and returns true. Returns false, with the reason
// in `problem`, when the line has fewer than two leading spaces, no ": ", or
// a value that ParseValueText() does not accept.
bool ParseEntryLine(std::string_view line, EntryLine& entry,
                    std::string& problem);

}  // namespace kivreport

#endif  // KIVREPORT_ENTRY_LINE_H_
