// A block's listing lines as the writer wrote them, put back from its tree.
#ifndef KIVREPORT_READ_WRITTEN_LINES_H_
#define KIVREPORT_READ_WRITTEN_LINES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/report_model.h"

namespace kivreport {

// One listing line: a listed entry's own line, or the "Unaccounted" line
// that the reading folded into its parent's `unaccounted`.
struct WrittenLine {
  std::int32_t depth = 1;
  std::string_view name;
  double seconds = 0.0;
  bool unreadable = false;
  // The decimal mark leaves `seconds` one of two readings
  // (Entry::decimalMarkInDoubt).
  bool markInDoubt = false;
  // The listed entry whose line it is, or whose unaccounted time it holds.
  std::size_t entry = 0;
  // True for an "Unaccounted" line folded into `entry`.
  bool parentsUnaccounted = false;
};

// WrittenLines()
//
// The lines of `block` in file order: each listed entry's line, and after
// the lines of an entry's children the "Unaccounted" line of an entry with
// unaccounted time (the writer leaves out one of 1 ms or less, so a value
// of 0 means no line). Placeholders have no line. Two readings of the same
// text give the same lines, whichever timers they put them under.
std::vector<WrittenLine> WrittenLines(const Block& block);

// True where two lines read the same: depth, name and value.
bool SameWrittenLine(const WrittenLine& a, const WrittenLine& b);

}  // namespace kivreport

#endif  // KIVREPORT_READ_WRITTEN_LINES_H_
