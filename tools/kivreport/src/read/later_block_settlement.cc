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
// placeholder after their parent: the timer that was running then. Every
// later line lies below it, so what the block has after it beside it goes
// under it too, and a placeholder there at its depth, which stood for the
// same running timer, gives way to it.
void MoveUnderRunningTimer(Block& block, std::size_t index) {
  const std::int32_t parent = block.entries[index].parent;
  const std::int32_t grand =
      block.entries[static_cast<std::size_t>(parent)].parent;
  Entry placeholder;
  placeholder.name = kRunningName;
  placeholder.kind = EntryKind::kRunning;
  placeholder.depth = block.entries[index].depth - 1;
  placeholder.parent = grand;
  const auto at = static_cast<std::int32_t>(index);
  std::vector<Entry> entries;
  entries.reserve(block.entries.size() + 1);
  entries.insert(entries.end(), block.entries.begin(),
                 block.entries.begin() + static_cast<std::ptrdiff_t>(index));
  entries.push_back(placeholder);
  // Where each entry from `index` on went.
  std::vector<std::int32_t> moved(block.entries.size() - index, -1);
  for (std::size_t i = index; i < block.entries.size(); ++i) {
    Entry entry = block.entries[i];
    const bool sameRunningTimer = entry.kind == EntryKind::kRunning &&
                                  entry.depth == placeholder.depth &&
                                  entry.parent == grand;
    if (sameRunningTimer) {
      moved[i - index] = at;
      continue;
    }
    if (entry.parent == parent) {
      entry.parent = at;
      entry.placementInDoubt = false;
    } else if (entry.parent == grand) {
      entry.parent = at;
    } else if (entry.parent >= at) {
      entry.parent = moved[static_cast<std::size_t>(entry.parent) - index];
    }
    moved[i - index] = static_cast<std::int32_t>(entries.size());
    entries.push_back(entry);
  }
  block.entries = std::move(entries);
  SumPlaceholders(block);
  block.writtenWhileRunning = true;
}

enum class Holder { kOpen, kListedParent, kRunningTimer };

// True where `later` itself reads the entry at `index` as a running
// timer's child, or may.
bool RunningTimerMayHold(const Block& later, std::size_t index) {
  const Entry& entry = later.entries[index];
  return entry.placementInDoubt ||
         (entry.parent >= 0 &&
          later.entries[static_cast<std::size_t>(entry.parent)].kind ==
              EntryKind::kRunning);
}

}  // namespace

SettlementResult SettleByLaterBlock(Block& earlier, const Block& later) {
  SettlementResult result;
  const std::vector<std::size_t> mine = ListedIndices(earlier);
  const std::vector<std::size_t> theirs = ListedIndices(later);
  const std::vector<std::size_t> match =
      MatchLines(earlier, mine, later, theirs);
  if (match.empty()) return result;
  result.settlement = Settlement::kSettled;
  std::vector<bool> matched(theirs.size(), false);
  for (const std::size_t j : match) matched[j] = true;
  const std::vector<std::size_t> above = LineAbove(later, theirs);
  const std::vector<std::int32_t> shallowestAfter =
      ShallowestDepth(later, theirs, false);

  bool& changed = result.changed;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    bool open = false;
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
      if (decided == Holder::kOpen) open = true;
      if (decided == Holder::kListedParent && entry.placementInDoubt) {
        entry.placementInDoubt = false;
        changed = true;
      } else if (decided == Holder::kOpen && !earlier.cutShort &&
                 !entry.placementInDoubt &&
                 (earlier.writtenWhileRunning ||
                  RunningTimerMayHold(later, theirs[j]))) {
        // Timers ran, as this block or the later one shows, and the later
        // block leaves this line's place open.
        entry.placementInDoubt = true;
        changed = true;
      } else if (decided == Holder::kRunningTimer) {
        entry.placementInDoubt = false;
        MoveUnderRunningTimer(earlier, listed[k]);
        changed = moved = true;
      }
    }
    if (!moved) {
      if (open) result.settlement = Settlement::kOpen;
      break;
    }
  }
  return result;
}

SettlementResult SettleAndWarn(Block& earlier, std::size_t number,
                               const Block& later, std::string_view source,
                               Warnings& warnings) {
  const SettlementResult result = SettleByLaterBlock(earlier, later);
  if (!result.changed) return result;
  const bool inDoubt =
      std::any_of(earlier.entries.begin(), earlier.entries.end(),
                  [](const Entry& entry) { return entry.placementInDoubt; });
  if (!earlier.writtenWhileRunning && !inDoubt) return result;
  std::string message = RunningTimersWarning(earlier);
  for (Diagnostic& warning : warnings) {
    if (warning.block == number && warning.concern == Concern::kRunningTimers) {
      warning.message = std::move(message);
      return result;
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
  return result;
}

}  // namespace kivreport
