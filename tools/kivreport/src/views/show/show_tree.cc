// The show command's tree format.
#include <algorithm>
#include <string>

#include "model/hidden_time.h"
#include "model/tree_walk.h"
#include "text/seconds_text.h"
#include "text/shown_text.h"
#include "views/path_notes.h"
#include "views/show/show_writers.h"

namespace kivreport {

// Prints the tree after a first pass over the entries has found the widest formatted time, which
// sets the width of the first column. WalkTree() then prints an entry's line before its children
// and, where there is any, its unaccounted time after them. Both callbacks print through
// writeLine, which pads the value and indents the name.
void WriteTree(const Block& block, std::ostream& out) {
  std::size_t width = 0;
  for (const Entry& entry : block.entries) {
    width = std::max(width, FormatSeconds(entry.seconds).size());
  }
  // An unreadable value shows as "?", never as a time.
  auto writeLine = [&](const std::string& value, std::size_t level,
                       std::string_view name, const std::string& note) {
    out << std::string(width - value.size(), ' ') << value << "  "
        << std::string(2 * level, ' ') << name;
    // An empty note leaves out the brackets as well.
    if (!note.empty()) out << "  [" << note << ']';
    out << '\n';
  };
  WalkTree(
      block,
      [&](std::size_t i, std::size_t level) {
        const Entry& entry = block.entries[i];
        std::string note = entry.unreadable
                               ? "value unreadable"
                               : ParentSelfNote(MayBeParentSelf(block, i));
        // This replaces the note chosen above, so a line carries one note at most.
        if (entry.decimalMarkInDoubt) {
          note = "or " + FormatValue(OtherMarkReading(entry.seconds)) +
                 " s: the decimal mark is in doubt";
        }
        writeLine(entry.unreadable ? "?" : FormatSeconds(entry.seconds), level,
                  ShownText(DisplayName(entry.name)), note);
      },
      [&](std::size_t i, std::size_t level) {
        const Entry& entry = block.entries[i];
        // One level deeper than the entry, so that the line stands as the last of its children.
        if (entry.unaccounted > 0.0) {
          writeLine(FormatSeconds(entry.unaccounted), level + 1,
                    "(unaccounted)", "");
        }
      });
}

}  // namespace kivreport
