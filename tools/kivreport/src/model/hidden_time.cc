// Hidden time: what a listed timer's value holds beyond its listed lines.
#include "model/hidden_time.h"

#include <algorithm>
#include <vector>

#include "model/cut_off_children.h"
#include "model/tree_walk.h"

namespace kivreport {
namespace {

// Values are whole milliseconds written with up to 10 significant digits,
// so a real gap is at least 1 ms and anything below half of one is the
// rounding of summed value texts.
constexpr double kGapTolerance = 0.0005;

}  // namespace

Block WithHiddenTime(const Block& block) {
  Block result = EmptyCopy(block);
  result.entries.reserve(block.entries.size() + block.entries.size() / 8);

  // Seconds of each entry's listed children, and whether it has any.
  std::vector<double> childSeconds(block.entries.size(), 0.0);
  std::vector<bool> hasChild(block.entries.size(), false);
  // A child whose value could not be read leaves the gap unknown.
  std::vector<bool> childUnreadable(block.entries.size(), false);
  for (const Entry& entry : block.entries) {
    if (entry.parent < 0) continue;
    const auto parent = static_cast<std::size_t>(entry.parent);
    childSeconds[parent] += entry.seconds;
    hasChild[parent] = true;
    if (entry.unreadable) childUnreadable[parent] = true;
  }
  // Where the cut took children away, the gap is theirs, not hidden time.
  const std::vector<bool> cutOff = ChildrenMayBeCutOff(block);

  // Index of each old entry in the result.
  std::vector<std::int32_t> moved(block.entries.size(), -1);
  WalkTree(
      block,
      [&](std::size_t i, std::size_t) {
        Entry entry = block.entries[i];
        if (entry.parent >= 0) {
          entry.parent = moved[static_cast<std::size_t>(entry.parent)];
        }
        moved[i] = static_cast<std::int32_t>(result.entries.size());
        result.entries.push_back(entry);
      },
      [&](std::size_t i, std::size_t) {
        // Leaving an entry comes after its whole subtree, so the hidden
        // entry lands as its last child and pre-order holds.
        const Entry& entry = block.entries[i];
        if (entry.kind != EntryKind::kTimer || entry.unreadable ||
            childUnreadable[i] || cutOff[i]) {
          return;
        }
        if (!hasChild[i] && entry.unaccounted <= 0.0) return;
        const double gap = entry.seconds - childSeconds[i] - entry.unaccounted;
        if (gap < kGapTolerance) return;
        Entry hidden;
        hidden.name = kHiddenName;
        hidden.seconds = gap;
        hidden.depth = entry.depth + 1;
        hidden.parent = moved[i];
        hidden.kind = EntryKind::kHidden;
        result.entries.push_back(hidden);
      });
  return result;
}

double MayBeParentSelf(const Block& block, std::size_t index) {
  const Entry& entry = block.entries[index];
  if (entry.kind != EntryKind::kHidden || entry.parent < 0) return 0.0;
  const Entry& parent = block.entries[static_cast<std::size_t>(entry.parent)];
  return parent.unaccounted > 0.0 ? 0.0
                                  : std::min(entry.seconds, kShortTimerSeconds);
}

}  // namespace kivreport
