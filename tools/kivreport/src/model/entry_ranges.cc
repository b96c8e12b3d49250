// Ranges of single entries.
#include "model/entry_ranges.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "model/cut_off_children.h"

namespace kivreport {
namespace {

constexpr double kOpen = std::numeric_limits<double>::infinity();

// A one-tick timer may have run just under two ticks.
constexpr double kHiddenUpperFactor = 2.0;

}  // namespace

std::vector<SecondsRange> EntryRanges(const Block& block) {
  const std::size_t n = block.entries.size();
  std::vector<SecondsRange> ranges(n);
  // Children come after their parent, so a backward pass has every child's
  // lower end before its parent needs it.
  std::vector<double> childLower(n, 0.0);
  for (std::size_t i = n; i-- > 0;) {
    const Entry& entry = block.entries[i];
    SecondsRange& range = ranges[i];
    switch (entry.kind) {
      case EntryKind::kTimer:
        if (entry.unreadable) {
          range.lower = std::max(kTickSeconds, childLower[i]);
        } else {
          range.lower = std::max(0.0, entry.seconds - kTickSeconds);
          range.upper = entry.seconds + kTickSeconds;
        }
        if (entry.mayBeParentsUnaccounted) range.lower = 0.0;
        break;
      case EntryKind::kHidden:
        range.lower = 0.0;
        range.upper = kHiddenUpperFactor * entry.seconds;
        break;
      case EntryKind::kRunning:
      case EntryKind::kUnlisted:
        range.lower = childLower[i];
        break;
    }
    if (entry.parent >= 0) {
      childLower[static_cast<std::size_t>(entry.parent)] += *range.lower;
    }
  }
  // A hidden entry holds no more than its parent leaves to it.
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& entry = block.entries[i];
    if (entry.kind != EntryKind::kHidden || entry.parent < 0) continue;
    const auto parent = static_cast<std::size_t>(entry.parent);
    if (!ranges[parent].upper) continue;
    // The hidden entry's own lower end is 0, so childLower[parent] is that
    // of its siblings.
    const double left =
        std::max(0.0, *ranges[parent].upper - childLower[parent]);
    ranges[i].upper = std::min(*ranges[i].upper, left);
  }
  return ranges;
}

std::vector<bool> PlacedInDoubt(const Block& block) {
  std::vector<bool> doubt(block.entries.size(), false);
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    doubt[i] =
        entry.placementInDoubt ||
        (entry.parent >= 0 && doubt[static_cast<std::size_t>(entry.parent)]);
  }
  return doubt;
}

std::vector<double> UnshownChildTime(const Block& block,
                                     const std::vector<SecondsRange>& ranges) {
  const std::size_t n = block.entries.size();
  std::vector<bool> hasChild(n, false);
  std::vector<bool> childUnreadable(n, false);
  std::vector<double> inDoubt(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& entry = block.entries[i];
    if (entry.parent < 0) continue;
    const auto parent = static_cast<std::size_t>(entry.parent);
    hasChild[parent] = true;
    if (entry.unreadable) childUnreadable[parent] = true;
    if (entry.placementInDoubt)
      inDoubt[parent] += ranges[i].upper.value_or(kOpen);
  }
  const std::vector<bool> cutOff = ChildrenMayBeCutOff(block);
  std::vector<double> unshown(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& entry = block.entries[i];
    if (entry.kind != EntryKind::kTimer) continue;
    if (entry.unreadable) {
      unshown[i] = kOpen;
      continue;
    }
    const bool bare = !hasChild[i] && entry.unaccounted <= 0.0;
    if (bare || cutOff[i] || childUnreadable[i]) {
      unshown[i] = *ranges[i].upper;
    }
    unshown[i] += inDoubt[i];
  }
  return unshown;
}

}  // namespace kivreport
