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

// Values are whole milliseconds: a gap below half of one is rounding.
constexpr double kGapTolerance = 0.0005;

// `seconds` by the reading that the block was not read by, where `inDoubt`.
double OtherReading(double seconds, bool inDoubt) {
  return inDoubt ? OtherMarkReading(seconds) : seconds;
}

// For each entry whose split the mark leaves open (`splitInDoubt`), what
// its value leaves beyond its listed children and its "Unaccounted" line
// by the other reading of the mark: the hidden time that reading gives.
// +infinity where that reading puts no bound on it: a child that is not a
// listed timer with a value, or children that do not fit (the other
// reading would then place them elsewhere). Empty when no split is in
// doubt, as in nearly every block: then nothing looks a gap up.
std::vector<double> GapsByOtherMark(const Block& block,
                                    const std::vector<bool>& splitInDoubt) {
  if (std::none_of(splitInDoubt.begin(), splitInDoubt.end(),
                   [](bool doubt) { return doubt; })) {
    return {};
  }
  const std::size_t n = block.entries.size();
  std::vector<double> gaps(n, kOpen);
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& entry = block.entries[i];
    if (splitInDoubt[i] && IsListed(entry) && !entry.unreadable) {
      gaps[i] = OtherReading(entry.seconds, entry.decimalMarkInDoubt) -
                OtherReading(entry.unaccounted, entry.unaccountedMarkInDoubt);
    }
    if (entry.parent < 0 || entry.kind == EntryKind::kHidden) continue;
    const auto parent = static_cast<std::size_t>(entry.parent);
    if (!splitInDoubt[parent]) continue;
    gaps[parent] = IsListed(entry) && !entry.unreadable
                       ? gaps[parent] - OtherReading(entry.seconds,
                                                     entry.decimalMarkInDoubt)
                       : kOpen;
  }
  for (double& gap : gaps) {
    if (gap < -kGapTolerance) gap = kOpen;
  }
  return gaps;
}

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
          // Where the mark is in doubt, from the smaller reading to the
          // larger, each a tick either way.
          const double other = entry.decimalMarkInDoubt
                                   ? OtherMarkReading(entry.seconds)
                                   : entry.seconds;
          range.lower =
              std::max(0.0, std::min(entry.seconds, other) - kTickSeconds);
          range.upper = std::max(entry.seconds, other) + kTickSeconds;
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
  // A hidden entry holds no more than its parent leaves to it. Where the
  // mark leaves the parent's split open, its seconds are the gap by one
  // reading: twice the larger of the two readings' gaps bounds it, or,
  // where the other reading gives none, what the parent leaves.
  const std::vector<bool> splitInDoubt = SplitInDoubtByMark(block);
  const std::vector<double> otherGaps = GapsByOtherMark(block, splitInDoubt);
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& entry = block.entries[i];
    if (entry.kind != EntryKind::kHidden || entry.parent < 0) continue;
    const auto parent = static_cast<std::size_t>(entry.parent);
    if (!ranges[parent].upper) continue;
    // The hidden entry's own lower end is 0, so childLower[parent] is that
    // of its siblings.
    const double left =
        std::max(0.0, *ranges[parent].upper - childLower[parent]);
    if (splitInDoubt[parent]) {
      *ranges[i].upper =
          kHiddenUpperFactor * std::max(entry.seconds, otherGaps[parent]);
    }
    ranges[i].upper = std::min(*ranges[i].upper, left);
  }
  return ranges;
}

std::vector<bool> SplitInDoubtByMark(const Block& block) {
  std::vector<bool> doubt(block.entries.size(), false);
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    if (entry.decimalMarkInDoubt || entry.unaccountedMarkInDoubt) {
      doubt[i] = true;
    }
    if (entry.decimalMarkInDoubt && entry.parent >= 0) {
      doubt[static_cast<std::size_t>(entry.parent)] = true;
    }
  }
  return doubt;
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
  const std::vector<bool> splitInDoubt = SplitInDoubtByMark(block);
  const std::vector<double> otherGaps = GapsByOtherMark(block, splitInDoubt);
  std::vector<bool> hasHidden(n, false);
  for (const Entry& entry : block.entries) {
    if (entry.kind == EntryKind::kHidden && entry.parent >= 0) {
      hasHidden[static_cast<std::size_t>(entry.parent)] = true;
    }
  }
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
    } else if (splitInDoubt[i] && !hasHidden[i]) {
      // The lines leave no gap by the reading the block was read by; the
      // other reading's gap may be time of timers of 1 ms or less.
      unshown[i] =
          std::min(*ranges[i].upper, kHiddenUpperFactor * otherGaps[i]);
    }
    unshown[i] += inDoubt[i];
  }
  return unshown;
}

}  // namespace kivreport
