// The show command's JSON format.
#include <optional>
#include <string>
#include <vector>

#include "model/entry_ranges.h"
#include "model/hidden_time.h"
#include "model/tree_walk.h"
#include "text/json_text.h"
#include "text/seconds_text.h"
#include "views/show/show_writers.h"

namespace kivreport {

// The nesting is written here because building and dumping a DOM recurses
// once per level of the tree.
void WriteJson(const Block& block, std::ostream& out) {
  out << "{\"format_version\": " << kJsonFormatVersion
      << ", \"command\": \"show\", \"title\": " << JsonString(block.title)
      << ", \"date\": " << JsonString(block.dateText)
      << ", \"cut_short\": " << (block.cutShort ? "true" : "false")
      << ", \"running\": " << (block.writtenWhileRunning ? "true" : "false")
      << ", \"children\": [";
  // Each entry's own range closes its object, after its children.
  const std::vector<SecondsRange> ranges = EntryRanges(block);
  // The word null is written without quotes, so that a reader gets a JSON null for an open end and
  // not a string.
  const auto bound = [](const std::optional<double>& value) {
    return value ? FormatValue(RoundToTick(*value)) : std::string("null");
  };
  const auto flag = [](bool set) { return set ? "true" : "false"; };
  // One flag per open level: whether it has written a child yet.
  std::vector<bool> hasChild{false};
  // The indent is two spaces more than twice the level: level 0 gets two spaces, level 1 gets
  // four.
  auto newline = [&](std::size_t level) {
    out << '\n' << std::string(2 * (level + 1), ' ');
  };
  WalkTree(
      block,
      [&](std::size_t i, std::size_t level) {
        const Entry& entry = block.entries[i];
        // The flag on top of the stack belongs to the parent. Its first child finds false and
        // writes no comma; the second finds true and writes one before its own line.
        if (hasChild.back()) out << ',';
        hasChild.back() = true;
        newline(level);
        // An unreadable entry gets its null and the extra "unreadable" key as one piece of text,
        // so a readable entry has no such key.
        out << "{\"name\": " << JsonString(entry.name) << ", \"kind\": \""
            << KindName(entry.kind) << "\", \"seconds\": "
            << (entry.unreadable ? "null, \"unreadable\": true"
                                 : FormatValue(entry.seconds));
        if (entry.kind == EntryKind::kHidden) {
          out << ", \"may_be_parent_self\": "
              << FormatValue(MayBeParentSelf(block, i));
        }
        out << ", \"unaccounted\": " << FormatValue(entry.unaccounted)
            << ", \"children\": [";
        // Opens this entry's own level. The closing callback below must pop it again, or the next
        // sibling would read the wrong flag.
        hasChild.push_back(false);
      },
      [&](std::size_t i, std::size_t level) {
        // Without children the array closes on the same line as "[]"; with children the bracket
        // goes on a line of its own at the entry's indent.
        if (hasChild.back()) newline(level);
        hasChild.pop_back();
        out << "], \"lower\": " << bound(ranges[i].lower)
            << ", \"upper\": " << bound(ranges[i].upper);
        const double seconds = block.entries[i].seconds;
        out << ", \"may_be_low\": " << flag(MayBeLow(seconds, ranges[i]))
            << ", \"may_be_high\": " << flag(MayBeHigh(seconds, ranges[i]))
            << '}';
      });
  // By now only the first flag is left, the one for the block itself. A block without entries ends
  // as "children": []}.
  if (hasChild.back()) out << '\n';
  out << "]}\n";
}

}  // namespace kivreport
