// Settling a block's last lines by the next block of its file.
#include "read/later_block_settlement.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "read/running_timer_warning.h"

namespace kivreport {
namespace {

constexpr std::size_t kNone = SIZE_MAX;

// Running timers nest: each pass moves the lines of one of them, so the
// passes are bounded by the depth of the chain that the later block shows.
constexpr int kMostPasses = 64;

std::vector<std::size_t> ListedIndices(const Block& block) {
  std::vector<std::size_t> listed;
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    if (IsListed(block.entries[i])) listed.push_back(i);
  }
  return listed;
}

bool SameLine(const Entry& a, const Entry& b) {
  return a.depth == b.depth && a.name == b.name &&
         a.unreadable == b.unreadable &&
         (a.unreadable || a.seconds == b.seconds);
}

// For each listed line of `earlier`, its place among the listed lines of
// `later`; empty where `later` does not continue `earlier`. A line that
// `later` adds before a line of `earlier` is the line of a timer that was
// running, above that line's depth: any other ends the match.
std::vector<std::size_t> MatchLines(const Block& earlier,
                                    const std::vector<std::size_t>& mine,
                                    const Block& later,
                                    const std::vector<std::size_t>& theirs) {
  std::vector<std::size_t> match;
  match.reserve(mine.size());
  std::size_t j = 0;
  for (const std::size_t k : mine) {
    const Entry& want = earlier.entries[k];
    while (j < theirs.size() && !SameLine(later.entries[theirs[j]], want)) {
      if (later.entries[theirs[j]].depth >= want.depth) return {};
      ++j;
    }
    if (j == theirs.size()) return {};
    match.push_back(j++);
  }
  return match;
}

// For each listed line, the nearest line before it that is above it (its
// parent by indentation), as a place in `listed`, or kNone.
std::vector<std::size_t> LineAbove(const Block& block,
                                   const std::vector<std::size_t>& listed) {
  std::vector<std::size_t> above(listed.size(), kNone);
  std::vector<std::size_t> open;
  for (std::size_t j = 0; j < listed.size(); ++j) {
    const std::int32_t depth = block.entries[listed[j]].depth;
    while (!open.empty() && block.entries[listed[open.back()]].depth >= depth) {
      open.pop_back();
    }
    if (!open.empty()) above[j] = open.back();
    open.push_back(j);
  }
  return above;
}

// For each place in `listed`, the smallest depth of the lines from it to
// the end (`from`) or after it (`!from`).
std::vector<std::int32_t> ShallowestDepth(
    const Block& block, const std::vector<std::size_t>& listed, bool from) {
  std::vector<std::int32_t> shallowest(listed.size(), INT32_MAX);
  std::int32_t least = INT32_MAX;
  for (std::size_t j = listed.size(); j-- > 0;) {
    const std::int32_t depth = block.entries[listed[j]].depth;
    if (from) least = std::min(least, depth);
    shallowest[j] = least;
    if (!from) least = std::min(least, depth);
  }
  return shallowest;
}

// Sets each placeholder's seconds to the sum of its children's.
void SumPlaceholders(Block& block) {
  std::vector<double> sums(block.entries.size(), 0.0);
  for (std::size_t i = block.entries.size(); i-- > 0;) {
    Entry& entry = block.entries[i];
    if (!IsListed(entry)) entry.seconds = sums[i];
    if (entry.parent >= 0) {
      sums[static_cast<std::size_t>(entry.parent)] += entry.seconds;
    }
  }
}

// Puts the entry at `index` and its later siblings under a new kRunning
// placeholder after their parent: the timer that was running then.
void MoveUnderRunningTimer(Block& block, std::size_t index) {
  const std::int32_t parent = block.entries[index].parent;
  Entry placeholder;
  placeholder.name = kRunningName;
  placeholder.kind = EntryKind::kRunning;
  placeholder.depth = block.entries[index].depth - 1;
  placeholder.parent = block.entries[static_cast<std::size_t>(parent)].parent;
  block.entries.insert(
      block.entries.begin() + static_cast<std::ptrdiff_t>(index), placeholder);
  const auto at = static_cast<std::int32_t>(index);
  for (std::size_t i = index + 1; i < block.entries.size(); ++i) {
    Entry& entry = block.entries[i];
    if (entry.parent == parent) {
      entry.parent = at;
      entry.placementInDoubt = false;
    } else if (entry.parent >= at) {
      ++entry.parent;
    }
  }
  SumPlaceholders(block);
  block.writtenWhileRunning = true;
}

enum class Holder { kOpen, kListedParent, kRunningTimer };

}  // namespace

bool SettleByLaterBlock(Block& earlier, const Block& later) {
  const std::vector<std::size_t> mine = ListedIndices(earlier);
  const std::vector<std::size_t> theirs = ListedIndices(later);
  const std::vector<std::size_t> match =
      MatchLines(earlier, mine, later, theirs);
  if (match.empty()) return false;
  std::vector<bool> matched(theirs.size(), false);
  for (const std::size_t j : match) matched[j] = true;
  const std::vector<std::size_t> above = LineAbove(later, theirs);
  const std::vector<std::int32_t> shallowestAfter =
      ShallowestDepth(later, theirs, false);

  bool changed = false;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    // Entries move when a placeholder goes in: their places in the list of
    // listed lines stay, their indices do not.
    const std::vector<std::size_t> listed = ListedIndices(earlier);
    std::vector<std::size_t> placeOf(earlier.entries.size(), kNone);
    for (std::size_t k = 0; k < listed.size(); ++k) placeOf[listed[k]] = k;
    const std::vector<std::int32_t> shallowestFrom =
        ShallowestDepth(earlier, listed, true);
    bool moved = false;
    for (std::size_t k = 0; k < listed.size() && !moved; ++k) {
      Entry& entry = earlier.entries[listed[k]];
      if (shallowestFrom[k] < entry.depth || entry.parent < 0) continue;
      const Entry& parent =
          earlier.entries[static_cast<std::size_t>(entry.parent)];
      if (!IsListed(parent) || parent.unaccounted > 0.0) continue;
      const std::size_t j = match[k];
      const std::size_t holder = above[j];
      Holder decided = Holder::kOpen;
      if (holder != kNone &&
          later.entries[theirs[holder]].depth == entry.depth - 1) {
        const std::size_t parentPlace =
            match[placeOf[static_cast<std::size_t>(entry.parent)]];
        if (holder == parentPlace) {
          // A timer still running in `later` would have no line there,
          // nor any line after it this high.
          if (shallowestAfter[j] <= entry.depth - 1) {
            decided = Holder::kListedParent;
          }
        } else if (!matched[holder]) {
          // A running timer can only sit under a running one.
          const std::int32_t grand = parent.parent;
          if (grand < 0 ||
              earlier.entries[static_cast<std::size_t>(grand)].kind ==
                  EntryKind::kRunning) {
            decided = Holder::kRunningTimer;
          }
        }
      }
      if (decided == Holder::kListedParent && entry.placementInDoubt) {
        entry.placementInDoubt = false;
        changed = true;
      } else if (decided == Holder::kOpen && earlier.writtenWhileRunning &&
                 !earlier.cutShort && !entry.placementInDoubt) {
        // The later block showed that timers ran and leaves this line's
        // place open, as a block whose own text shows them does.
        entry.placementInDoubt = true;
        changed = true;
      } else if (decided == Holder::kRunningTimer) {
        entry.placementInDoubt = false;
        MoveUnderRunningTimer(earlier, listed[k]);
        changed = moved = true;
      }
    }
    if (!moved) break;
  }
  return changed;
}

void SettleAndWarn(Block& earlier, std::size_t number, const Block& later,
                   std::string_view source, Warnings& warnings) {
  if (!SettleByLaterBlock(earlier, later) || !earlier.writtenWhileRunning) {
    return;
  }
  std::string message = RunningTimersWarning(earlier);
  for (Diagnostic& warning : warnings) {
    if (warning.block == number && warning.concern == Concern::kRunningTimers) {
      warning.message = std::move(message);
      return;
    }
  }
  // Where the block's own warnings stand: before those of later blocks and
  // of lines after it, whether the file is read whole or in pieces.
  auto at = std::find_if(
      warnings.begin(), warnings.end(), [&](const Diagnostic& warning) {
        return warning.block > number ||
               (warning.block == 0 && warning.line > earlier.line);
      });
  warnings.insert(
      at, Diagnostic{std::string(source), earlier.line, std::move(message),
                     Concern::kRunningTimers, number});
}

}  // namespace kivreport
