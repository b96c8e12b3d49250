// Building a block's tree as a later block of its file places its lines.
#include "read/tree_by_later_block.h"

#include <utility>

namespace kivreport {
namespace {

constexpr std::int32_t kNoEntry = -1;

std::size_t Index(std::int32_t index) {
  return static_cast<std::size_t>(index);
}

}  // namespace

TreeByLaterBlock::TreeByLaterBlock(const Block& earlier, const Block& later,
                                   const std::vector<bool>& matched)
    : earlier_(earlier),
      later_(later),
      matched_(matched),
      newIndexOf_(later.entries.size(), kNoEntry) {
  entries_.reserve(earlier.entries.size() + 8);
}

bool TreeByLaterBlock::Add(const WrittenLine& line, const WrittenLine& theirs) {
  const std::int32_t holder = theirs.parentsUnaccounted
                                  ? static_cast<std::int32_t>(theirs.entry)
                                  : later_.entries[theirs.entry].parent;
  if (!OpenUpTo(holder)) return false;
  if (theirs.parentsUnaccounted) {
    // The holder is a timer both list, open since its own line.
    const std::int32_t owner = Top();
    if (owner == kNoEntry || !IsListed(entries_[Index(owner)])) return false;
    entries_[Index(owner)].unaccounted = line.seconds;
    entries_[Index(owner)].unaccountedMarkInDoubt = line.markInDoubt;
    return true;
  }
  // A line that `earlier` folded into its parent has no entry to move.
  if (line.parentsUnaccounted) return false;
  Entry entry = earlier_.entries[line.entry];
  entry.kind = EntryKind::kTimer;
  entry.parent = Top();
  entry.unaccounted = 0.0;
  entry.unaccountedMarkInDoubt = false;
  entry.placementInDoubt = false;
  Push(theirs.entry, std::move(entry));
  return true;
}

std::int32_t TreeByLaterBlock::Top() const {
  return open_.empty() ? kNoEntry : newIndexOf_[open_.back()];
}

void TreeByLaterBlock::Push(std::size_t theirs, Entry entry) {
  newIndexOf_[theirs] = static_cast<std::int32_t>(entries_.size());
  entries_.push_back(std::move(entry));
  open_.push_back(theirs);
}

bool TreeByLaterBlock::OpenUpTo(std::int32_t holder) {
  // The holder and the entries above it that are not open, innermost first.
  std::vector<std::size_t> missing;
  std::int32_t at = holder;
  while (at != kNoEntry && newIndexOf_[Index(at)] == kNoEntry) {
    missing.push_back(Index(at));
    at = later_.entries[Index(at)].parent;
  }
  while (!open_.empty() && static_cast<std::int32_t>(open_.back()) != at) {
    newIndexOf_[open_.back()] = kNoEntry;
    open_.pop_back();
  }
  for (std::size_t m = missing.size(); m-- > 0;) {
    const Entry& timer = later_.entries[missing[m]];
    // A timer that both list opened at its own line and its lines since
    // were below it; a block read by indentation alone tells nothing of
    // running timers.
    if (matched_[missing[m]] || timer.kind == EntryKind::kUnlisted) {
      return false;
    }
    // It ran when `earlier` was written, so whatever held it ran too.
    const std::int32_t above = Top();
    if (above != kNoEntry &&
        entries_[Index(above)].kind != EntryKind::kRunning) {
      return false;
    }
    Entry placeholder;
    placeholder.name = kRunningName;
    placeholder.kind = EntryKind::kRunning;
    placeholder.depth = timer.depth;
    placeholder.parent = above;
    Push(missing[m], placeholder);
  }
  return true;
}

}  // namespace kivreport
