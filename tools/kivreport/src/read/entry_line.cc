// Listing line reading.
#include "read/entry_line.h"

namespace kivreport {

// Splits a listing line into its indentation and its value, and words the error when no value
// reads. TailProblem relies on the separator that ReadEntryTail found in the same line.
std::size_t LeadSpaces(std::string_view line) {
  std::size_t spaces = 0;
  while (spaces < line.size() && line[spaces] == ' ') ++spaces;
  return spaces;
}

EntryTail ReadEntryTail(std::string_view line, std::size_t from) {
  EntryTail tail;
  // The last ': ' counts, since a name may hold others: '  io: read: 0.25' splits at 10 and the
  // value starts at 12.
  const std::size_t colon = line.rfind(": ");
  if (colon == std::string_view::npos || colon < from) return tail;
  tail.separator = colon;
  switch (ParseValueText(line.substr(colon + 2), tail.seconds, &tail.marks)) {
    case ValueReading::kRead:
      tail.kind = EntryTail::Kind::kValue;
      break;
    case ValueReading::kUnreadable:
      tail.kind = EntryTail::Kind::kUnreadable;
      tail.seconds = 0.0;
      break;
    case ValueReading::kInvalid:
      tail.kind = EntryTail::Kind::kBadValue;
      break;
  }
  return tail;
}

std::string TailProblem(std::string_view line, const EntryTail& tail) {
  if (tail.kind != EntryTail::Kind::kBadValue) {
    return "a listing line needs ': ' followed by seconds";
  }
  return "'" + std::string(line.substr(tail.separator + 2, 40)) +
         "' is not a number of seconds that a report holds";
}

}  // namespace kivreport
