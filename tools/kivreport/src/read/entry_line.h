// Reads the parts of a listing line: indentation, and the ": " and value
// that end it.
#ifndef KIVREPORT_READ_ENTRY_LINE_H_
#define KIVREPORT_READ_ENTRY_LINE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "read/value_text.h"

namespace kivreport {

// One listing entry as the text gives it. Its line may be several lines of
// the file when the name holds line feeds.
struct EntryLine {
  // Two leading spaces per level; an odd space left over belongs to the name.
  std::int32_t depth = 0;
  // The name's bytes, line feeds included.
  std::string_view name;
  double seconds = 0.0;
  // The value could not be read for certain; `seconds` is 0.
  bool unreadable = false;
  // A blank line came right before the entry: the name's first space is the
  // one the writer moved there (and is part of `name`), unless the blank
  // line belongs to a left-out timer whose name began with a space.
  bool spaceMark = false;
  // The last line of a block that another block follows before its rule:
  // a write that failed part-way may have cut its value ("1.2" of "1.234").
  bool mayBeCut = false;
  // The value as written, and what it tells of the decimal mark.
  std::string_view valueText;
  ValueMarks marks;
  // `seconds` is one of two readings of the value, as nothing decides the
  // mark (see SettleDecimalMark()).
  bool markInDoubt = false;
};

// LeadSpaces()
//
// The number of spaces that start `line`.
std::size_t LeadSpaces(std::string_view line);

// How the end of a line reads as ": " and a value.
struct EntryTail {
  enum class Kind : std::uint8_t {
    kValue,       // ": " and a value read for certain
    kUnreadable,  // ": " and a value that cannot be read for certain
    kNoValue,     // no ": " at or after `from`
    kBadValue,    // ": " and text that no locale writes as a value
  };
  Kind kind = Kind::kNoValue;
  // Position of the last ": " in the line.
  std::size_t separator = 0;
  double seconds = 0.0;
  ValueMarks marks;
};

// ReadEntryTail()
//
// Reads the value after the last ": " of `line` that starts at or after
// `from`. The name may hold ": " itself; the value never does.
EntryTail ReadEntryTail(std::string_view line, std::size_t from);

// Why a line that ends as `tail` is not a listing line.
std::string TailProblem(std::string_view line, const EntryTail& tail);

}  // namespace kivreport

#endif  // KIVREPORT_READ_ENTRY_LINE_H_
