// Listing line reading.
#include "entry_line.h"

#include <cstddef>
#include <limits>

#include "value_text.h"

namespace kivreport {

// Takes a listing line apart from both ends: leading spaces give the depth, the text after the
// last ": " the seconds, and the rest is the name. Four spaces and `a: b: 1.5` give depth 2, name
// `a: b` and 1.5. The name is a view into the line's text, which must outlive `entry`.
bool ParseEntryLine(std::string_view line, EntryLine& entry,
                    std::string& problem) {
  std::size_t spaces = 0;
  while (spaces < line.size() && line[spaces] == ' ') ++spaces;
  const std::size_t levels = spaces / 2;
  if (levels == 0) {
    problem = "a listing line must start with at least two spaces";
    return false;
  }
  if (levels >
      static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    problem = "the line is indented too deep";
    return false;
  }
  // The name may contain ": " itself; the value follows the last one.
  const std::size_t colon = line.rfind(": ");
  // A colon directly after the indentation passes and gives an empty name.
  if (colon == std::string_view::npos || colon < 2 * levels) {
    problem = "a listing line needs ': ' followed by seconds";
    return false;
  }
  const std::string_view value = line.substr(colon + 2);
  if (!ParseValueText(value, entry.seconds)) {
    problem =
        "'" + std::string(value.substr(0, 40)) + "' is not a number of seconds";
    return false;
  }
  entry.depth = static_cast<std::int32_t>(levels);
  entry.name = line.substr(2 * levels, colon - 2 * levels);
  return true;
}

}  // namespace kivreport
