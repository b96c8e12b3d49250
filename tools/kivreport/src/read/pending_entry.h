// A listing entry being read, which may span several lines of the file.
#ifndef KIVREPORT_READ_PENDING_ENTRY_H_
#define KIVREPORT_READ_PENDING_ENTRY_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/report_model.h"
#include "read/entry_line.h"
#include "read/line_splitter.h"

namespace kivreport {

// The lines of one listing entry read so far. A name that holds line feeds
// spans several lines of the file, and only the last of them ends in ": "
// and the value, so an entry is complete once a line's tail reads as a
// value; until the next entry line, rule or header arrives, a later line may
// still turn out to be more of the name.
struct PendingEntry {
  bool active = false;
  // The first and the latest line of the entry.
  std::string_view first;
  std::string_view last;
  std::uint64_t firstLine = 0;
  std::uint64_t lastLine = 0;
  std::size_t pieces = 0;
  // Spaces that start the first line.
  std::size_t lead = 0;
  // A blank line came right before the first line.
  bool spaceMark = false;
  // How the latest line ends.
  EntryTail tail;

  // True when the latest line ends in ": " and a value, read or not.
  bool complete() const {
    return tail.kind == EntryTail::Kind::kValue ||
           tail.kind == EntryTail::Kind::kUnreadable;
  }

  // Start() begins a new entry at `line`, indented by `leadSpaces`;
  // `blankBefore` when a blank line came right before it.
  void Start(const Line& line, std::size_t leadSpaces, bool blankBefore);

  // AddPiece() takes `line` as the next line of the entry's name.
  void AddPiece(const Line& line);

  // ToEntryLine()
  //
  // The complete entry at `depth` levels: its name from the indentation to
  // the last ": " (joined with JoinedText() when it spans lines) and its
  // value. Call it only when complete().
  EntryLine ToEntryLine(std::int32_t depth, bool crLf, Block& block) const;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_PENDING_ENTRY_H_
