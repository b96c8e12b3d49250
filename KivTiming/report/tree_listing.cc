// The tree listing, walked through the store in pre-order instead of by
// recursion.
#include "report/tree_listing.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <locale>
#include <streambuf>
#include <string>
#include <system_error>

#include "registry/subtree_walk.h"
#include "report/line_buffer.h"
#include "report/report_settings.h"

namespace kiv {
namespace {

constexpr std::string_view kUnaccountedName = "Unaccounted";
// Significant digits of a value.
constexpr int kValuePrecision = 10;

void WriteNewlineAndFlush(std::ostream& stream) {
  stream.put('\n');
  stream.flush();
}

void AppendOutlinePrefix(LineBuffer& line, std::int32_t depth,
                         const OutlineCounters& counters) {
  for (std::int32_t level = 0; level < depth; ++level) {
    const auto index = static_cast<std::size_t>(level);
    // Plain digits: the host's locale must not group them.
    if (index < counters.size()) line.Append(std::to_string(counters[index]));
    line.Append(' ');
    line.Append(kEntrySeparator);
  }
}

// The separator right-aligned in a field of two characters per level, as a
// character inserted under that width and the stream's fill would be.
void AppendIndentation(LineBuffer& line, std::int32_t depth,
                       const std::ostream& stream) {
  const auto width =
      static_cast<std::size_t>(2 * static_cast<std::int64_t>(depth));
  const std::size_t fill = width > 1 ? width - 1 : 0;
  if ((stream.flags() & std::ios_base::adjustfield) == std::ios_base::left) {
    line.Append(kEntrySeparator);
    line.AppendRepeated(stream.fill(), fill);
  } else {
    line.AppendRepeated(stream.fill(), fill);
    line.Append(kEntrySeparator);
  }
}

// Whether the stream would write a double exactly as "%.10g" does in the
// C locale, which std::to_chars gives without the stream's machinery.
bool WritesPlainNumbers(const std::ostream& stream) {
  constexpr std::ios_base::fmtflags kNumberFlags =
      std::ios_base::floatfield | std::ios_base::showpoint |
      std::ios_base::showpos | std::ios_base::uppercase;
  return (stream.flags() & kNumberFlags) == 0 &&
         stream.getloc() == std::locale::classic();
}

void AppendValue(LineBuffer& line, double value, std::ostream& stream) {
  stream.precision(kValuePrecision);
  char text[32];
  if (WritesPlainNumbers(stream)) {
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value,
                      std::chars_format::general, kValuePrecision);
    if (written.ec == std::errc()) {
      line.Append(
          std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
      return;
    }
  }
  // The host's locale decides the decimal point and any grouping.
  line.Write();
  stream << value;
}

// Takes everything it is given and keeps nothing.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize size) override {
    return size;
  }
};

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
void WriteUnaccountedLine(const TimerStore& tree, const TimerNode& node,
                          std::ostream& stream, std::int32_t depth,
                          const OutlineCounters& counters) {
  double sum = 0.0;
  for (const TimerNode& child : tree.Children(node)) {
    sum += child.ElapsedSeconds();
  }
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
  LineBuffer line(stream);
  if (layout.numberedOutline) {
    AppendOutlinePrefix(line, depth, counters);
  } else {
    AppendIndentation(line, depth, stream);
  }
  line.Append(name);
  line.Append(':');
  line.Append(kEntrySeparator);
  if (timed) {
    AppendValue(line, value, stream);
  } else {
    line.Append('-');
  }
  line.Append('\n');
  line.Write();
  stream.flush();
}

void PrepareValueText(const std::ostream& stream) {
  if (WritesPlainNumbers(stream)) return;
  DiscardingBuffer discard;
  std::ostream probe(&discard);
  probe.imbue(stream.getloc());
  probe.flags(stream.flags());
  probe.precision(kValuePrecision);
  // Rethrows what the formatting throws instead of only setting badbit.
  probe.exceptions(std::ios_base::badbit);
  probe << 1234567.125;
}

void PrepareNodeListing(const TimerStore& tree, const TimerNode& top,
                        std::int32_t depth) {
  // A node with children at level d needs counters 0 to d.
  std::size_t needed = 0;
  for (SubtreeWalk walk(tree, top, depth); walk.node() != nullptr;
       walk.Advance([](const TimerNode&, std::int32_t) {})) {
    if (walk.HasChildren()) {
      needed = std::max(needed, static_cast<std::size_t>(walk.depth()) + 1);
    }
  }
  OutlineCounters& counters = ProcessOutlineCounters();
  counters.reserve(std::max(needed, counters.size()));
}

void WriteNodeListing(const TimerStore& tree, const TimerNode& top,
                      std::ostream& stream, std::int32_t depth) {
  OutlineCounters& counters = ProcessOutlineCounters();
  const auto closeNode = [&](const TimerNode& node, std::int32_t level) {
    WriteUnaccountedLine(tree, node, stream, level, counters);
  };
  for (SubtreeWalk walk(tree, top, depth); walk.node() != nullptr;
       walk.Advance(closeNode)) {
    WriteOwnLine(*walk.node(), stream, walk.depth(), counters);
    if (walk.HasChildren()) CountNodeWithChildren(counters, walk.depth());
  }
}

}  // namespace kiv
