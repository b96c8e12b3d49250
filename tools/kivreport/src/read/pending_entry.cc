// The lines of a listing entry, gathered into one entry.
#include "read/pending_entry.h"

#include "read/joined_text.h"

namespace kivreport {

void PendingEntry::Start(const Line& line, std::size_t leadSpaces,
                         bool blankBefore) {
  *this = PendingEntry();
  active = true;
  first = last = line.text;
  firstLine = lastLine = line.number;
  pieces = 1;
  spaceMark = blankBefore;
  lead = leadSpaces;
  tail = ReadEntryTail(line.text, lead / 2 * 2);
}

void PendingEntry::AddPiece(const Line& line) {
  last = line.text;
  lastLine = line.number;
  ++pieces;
  tail = ReadEntryTail(line.text, 0);
}

EntryLine PendingEntry::ToEntryLine(std::int32_t depth, bool crLf,
                                    Block& block) const {
  EntryLine entry;
  entry.depth = depth;
  // The blank line before the entry holds the name's first space; the
  // indentation's last space stands in for it.
  const char* begin =
      first.data() + 2 * static_cast<std::size_t>(depth) - (spaceMark ? 1 : 0);
  const char* end = last.data() + tail.separator;
  entry.name = pieces == 1 ? std::string_view(
                                 begin, static_cast<std::size_t>(end - begin))
                           : JoinedText(begin, end, crLf, block);
  entry.seconds = tail.seconds;
  entry.valueText = last.substr(tail.separator + 2);
  entry.marks = tail.marks;
  entry.unreadable = tail.kind == EntryTail::Kind::kUnreadable;
  entry.spaceMark = spaceMark;
  return entry;
}

}  // namespace kivreport
