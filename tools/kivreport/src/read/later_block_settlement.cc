// Settling a block's last lines by the next block of its file.
#include "read/later_block_settlement.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "read/decimal_mark_placement.h"
#include "read/running_timer_warning.h"
#include "read/tree_by_later_block.h"
#include "read/written_lines.h"

namespace kivreport {
namespace {

// For each line, the smallest depth of the lines after it.
std::vector<std::int32_t> ShallowestAfter(const std::vector<WrittenLine>& lines) {
  std::vector<std::int32_t> shallowest(lines.size(), INT32_MAX);
  std::int32_t least = INT32_MAX;
  for (std::size_t j = lines.size(); j-- > 0;) {
    shallowest[j] = least;
    least = std::min(least, lines[j].depth);
  }
  return shallowest;
}

// For each line of `earlier`, its place among the lines of `later`; empty
// where `later` does not continue `earlier`. A line that `later` adds
// before a line of `earlier` is the line of a timer that was running, above
// that line's depth: any other ends the match.
std::vector<std::size_t> MatchLines(const std::vector<WrittenLine>& mine,
                                    const std::vector<WrittenLine>& theirs) {
  std::vector<std::size_t> match;
  match.reserve(mine.size());
  std::size_t j = 0;
  for (const WrittenLine& want : mine) {
    while (j < theirs.size() && !SameWrittenLine(theirs[j], want)) {
      if (theirs[j].depth >= want.depth || theirs[j].parentsUnaccounted) {
        return {};
      }
      ++j;
    }
    if (j == theirs.size()) return {};
    match.push_back(j++);
  }
  return match;
}

// Sets each placeholder's seconds to the sum of its children's.
void SumPlaceholders(std::vector<Entry>& entries) {
  std::vector<double> sums(entries.size(), 0.0);
  for (std::size_t i = entries.size(); i-- > 0;) {
    Entry& entry = entries[i];
    if (!IsListed(entry)) entry.seconds = sums[i];
    if (entry.parent >= 0) {
      sums[static_cast<std::size_t>(entry.parent)] += entry.seconds;
    }
  }
}

bool SameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Entry& x = a[i];
    const Entry& y = b[i];
    if (x.kind != y.kind || x.parent != y.parent || x.line != y.line ||
        x.depth != y.depth || x.unaccounted != y.unaccounted ||
        x.seconds != y.seconds || x.placementInDoubt != y.placementInDoubt) {
      return false;
    }
  }
  return true;
}

}  // namespace

SettlementResult SettleByLaterBlock(Block& earlier, const Block& later) {
  SettlementResult result;
  const std::vector<WrittenLine> mine = WrittenLines(earlier);
  const std::vector<WrittenLine> theirs = WrittenLines(later);
  const std::vector<std::size_t> match = MatchLines(mine, theirs);
  if (match.empty() || mine.empty()) return result;
  result.settlement = Settlement::kSettled;
  const std::vector<std::int32_t> laterAfter = ShallowestAfter(theirs);

  // `later` places a line for certain where a line after it in `later`
  // lies above it (what was running then has stopped, or the line would
  // have no line this high after it), or where it puts the line under a
  // timer that `earlier` does not list: that timer ran when `earlier` was
  // written, as no timer that started later holds a line written before.
  std::vector<bool> matchedEntries(later.entries.size(), false);
  for (const std::size_t j : match) {
    if (!theirs[j].parentsUnaccounted) matchedEntries[theirs[j].entry] = true;
  }
  std::vector<bool> certain(mine.size(), false);
  for (std::size_t k = 0; k < mine.size(); ++k) {
    const WrittenLine& line = theirs[match[k]];
    if (laterAfter[match[k]] < line.depth) {
      certain[k] = true;
      continue;
    }
    if (line.parentsUnaccounted) continue;
    const std::int32_t parent = later.entries[line.entry].parent;
    certain[k] = parent >= 0 &&
                 !matchedEntries[static_cast<std::size_t>(parent)];
  }
  // Where the two read an "Unaccounted" line differently and `later` does
  // not settle it, `earlier` stays as it is read.
  for (std::size_t k = 0; k < mine.size(); ++k) {
    if (mine[k].parentsUnaccounted != theirs[match[k]].parentsUnaccounted &&
        !certain[k]) {
      result.settlement = Settlement::kOpen;
      return result;
    }
  }

  TreeByLaterBlock tree(earlier, later, matchedEntries);
  for (std::size_t k = 0; k < mine.size(); ++k) {
    if (!tree.Add(mine[k], theirs[match[k]])) {
      // `later` reads these lines in a way that `earlier` rules out: a
      // block after it may read them right.
      result.settlement = Settlement::kOpen;
      return result;
    }
  }
  std::vector<Entry> entries = tree.Take();
  SumPlaceholders(entries);
  const bool running =
      std::any_of(entries.begin(), entries.end(), [](const Entry& entry) {
        return entry.kind == EntryKind::kRunning;
      });

  // The lines whose place stays open: at the end of `earlier` (no line
  // after them lies above them), under a listed timer with no
  // "Unaccounted" line, and not settled by `later`. Once timers are shown
  // to have run when `earlier` was written, they are in doubt (not in a
  // block cut short, where the cut may have taken the line that would
  // tell).
  const std::vector<std::int32_t> mineAfter = ShallowestAfter(mine);
  std::size_t next = 0;
  for (std::size_t k = 0; k < mine.size(); ++k) {
    if (mine[k].parentsUnaccounted || theirs[match[k]].parentsUnaccounted) {
      // An "Unaccounted" line at the end may still be read either way.
      if (!certain[k] && mineAfter[k] >= mine[k].depth) {
        result.settlement = Settlement::kOpen;
      }
      continue;
    }
    while (next < entries.size() && !IsListed(entries[next])) ++next;
    Entry& entry = entries[next++];
    if (certain[k] || mineAfter[k] < entry.depth || entry.parent < 0) continue;
    const Entry& parent = entries[static_cast<std::size_t>(entry.parent)];
    if (!IsListed(parent) || parent.unaccounted > 0.0) continue;
    result.settlement = Settlement::kOpen;
    entry.placementInDoubt = running && !earlier.cutShort;
  }
  // `later` placed the lines by the reading of the mark that `earlier` was
  // read by; what the other reading moves stays in doubt.
  MarkPlacementsTheOtherMarkMoves(entries);
  if (SameEntries(entries, earlier.entries)) return result;
  earlier.entries = std::move(entries);
  earlier.writtenWhileRunning = running;
  result.changed = true;
  return result;
}

SettlementResult SettleAndWarn(Block& earlier, std::size_t number,
                               const Block& later, std::string_view source,
                               Warnings& warnings) {
  const SettlementResult result = SettleByLaterBlock(earlier, later);
  // What the later block settled needs no word: the two readings of an
  // "Unaccounted" line once every line is placed, the running timers once
  // none ran (a place left in doubt then is the decimal mark's).
  const bool runningSettled = result.changed && !earlier.writtenWhileRunning;
  const bool readingsSettled = result.settlement == Settlement::kSettled;
  warnings.erase(
      std::remove_if(warnings.begin(), warnings.end(),
                     [&](const Diagnostic& warning) {
                       return warning.block == number && warning.alike == 0 &&
                              ((readingsSettled &&
                                warning.concern == Concern::kTwoReadings) ||
                               (runningSettled &&
                                warning.concern == Concern::kRunningTimers));
                     }),
      warnings.end());
  if (!result.changed || runningSettled) return result;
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
