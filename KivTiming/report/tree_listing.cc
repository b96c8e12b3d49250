// The tree listing, walked with the parent links instead of recursion.
#include "report/tree_listing.h"

#include <cstddef>
#include <string>

#include "report/report_settings.h"

namespace kiv {
namespace {

constexpr std::string_view kUnaccountedName = "Unaccounted";

void WriteNewlineAndFlush(std::ostream& stream) {
  stream.put('\n');
  stream.flush();
}

void WriteOutlinePrefix(std::ostream& stream, std::int32_t depth,
                        const OutlineCounters& counters) {
  for (std::int32_t level = 0; level < depth; ++level) {
    const auto index = static_cast<std::size_t>(level);
    // Plain digits: the host's locale must not group them.
    if (index < counters.size()) stream << std::to_string(counters[index]);
    stream.put(' ');
    stream.put(kEntrySeparator);
  }
}

// The node's own line: an empty line first when its name begins with a
// space, which the line then leaves out. Returns the node's own value.
double WriteOwnLine(const TimerNode& node, std::ostream& stream,
                    std::int32_t depth, const OutlineCounters& counters) {
  if (depth == 0) return 0.0;
  std::string_view name = node.name;
  if (!name.empty() && name.front() == ' ') {
    name.remove_prefix(1);
    WriteNewlineAndFlush(stream);
  }
  const double own = node.ElapsedSeconds();
  WriteEntryLine(stream, depth, name, own, counters);
  return own;
}

// Closes a node whose children have all been listed.
void WriteUnaccountedLine(const TimerNode& node, std::ostream& stream,
                          std::int32_t depth, const OutlineCounters& counters) {
  double sum = 0.0;
  for (const TimerNode& child : node.children) sum += child.ElapsedSeconds();
  if (sum > kUntimedThreshold) {
    const double own = depth == 0 ? 0.0 : node.ElapsedSeconds();
    WriteEntryLine(stream, depth + 1, kUnaccountedName, own - sum, counters);
  }
}

}  // namespace

void WriteEntryLine(std::ostream& stream, std::int32_t depth,
                    std::string_view name, double value,
                    const OutlineCounters& counters) {
  const ListingLayout& layout = CurrentListingLayout();
  const bool timed = value > kUntimedThreshold;
  if (!timed && !layout.showUntimedEntries) return;
  if (layout.numberedOutline) {
    WriteOutlinePrefix(stream, depth, counters);
  } else {
    // The separator right-aligned in a field of two characters per level.
    stream.width(2 * static_cast<std::streamsize>(depth));
    stream << kEntrySeparator;
  }
  stream.write(name.data(), static_cast<std::streamsize>(name.size()));
  stream.put(':');
  stream.put(kEntrySeparator);
  if (timed) {
    stream.precision(10);
    stream << value;
  } else {
    stream.put('-');
  }
  WriteNewlineAndFlush(stream);
}

void WriteNodeListing(const TimerNode& top, std::ostream& stream,
                      std::int32_t depth) {
  OutlineCounters& counters = ProcessOutlineCounters();
  const TimerNode* node = &top;
  while (true) {
    WriteOwnLine(*node, stream, depth, counters);
    if (!node->children.empty()) {
      CountNodeWithChildren(counters, depth);
      node = &node->children.front();
      ++depth;
      continue;
    }
    // A leaf: close every ancestor whose last child this was, then move on
    // to the next sibling.
    while (true) {
      if (node == &top) return;
      if (const TimerNode* sibling = NextSibling(node)) {
        node = sibling;
        break;
      }
      node = node->parent;
      --depth;
      WriteUnaccountedLine(*node, stream, depth, counters);
    }
  }
}

}  // namespace kiv
