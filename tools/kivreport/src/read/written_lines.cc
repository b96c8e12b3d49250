// Putting a block's listing lines back from its tree.
#include "read/written_lines.h"

namespace kivreport {
namespace {

// Walks the pre-order entries with a stack of open ancestors, adding an entry's own line on
// arrival and its "Unaccounted" line once its subtree is done.
constexpr std::string_view kUnaccountedName = "Unaccounted";

void CloseEntry(const Block& block, std::size_t index,
                std::vector<WrittenLine>& lines) {
  const Entry& entry = block.entries[index];
  if (!IsListed(entry) || entry.unaccounted <= 0.0) return;
  WrittenLine line;
  line.depth = entry.depth + 1;
  line.name = kUnaccountedName;
  line.seconds = entry.unaccounted;
  line.markInDoubt = entry.unaccountedMarkInDoubt;
  line.entry = index;
  line.parentsUnaccounted = true;
  lines.push_back(line);
}

}  // namespace

std::vector<WrittenLine> WrittenLines(const Block& block) {
  std::vector<WrittenLine> lines;
  lines.reserve(block.entries.size());
  // The entries whose children are still being listed; in pre-order each
  // entry's parent is on it.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    // Closes finished subtrees, deepest first: with parents -1, 0, 1, 0 for entries 0 to 3, entry
    // 3 closes 2, then 1, and keeps 0.
    while (!open.empty() &&
           static_cast<std::int32_t>(open.back()) != entry.parent) {
      CloseEntry(block, open.back(), lines);
      open.pop_back();
    }
    // Unlisted entries are pushed too; otherwise their children would not find their parent and
    // would close every open ancestor too early.
    open.push_back(i);
    if (!IsListed(entry)) continue;
    WrittenLine line;
    line.depth = entry.depth;
    line.name = entry.name;
    line.seconds = entry.seconds;
    line.unreadable = entry.unreadable;
    line.entry = i;
    lines.push_back(line);
  }
  // No later entry closes the last branch.
  while (!open.empty()) {
    CloseEntry(block, open.back(), lines);
    open.pop_back();
  }
  return lines;
}

bool SameWrittenLine(const WrittenLine& a, const WrittenLine& b) {
  // Seconds must match exactly, but are ignored when both are unreadable.
  return a.depth == b.depth && a.name == b.name &&
         a.unreadable == b.unreadable &&
         (a.unreadable || a.seconds == b.seconds);
}

}  // namespace kivreport
