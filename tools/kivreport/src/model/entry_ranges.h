// The range of each entry's own true time, and what its parent may hold
// beyond what its lines show.
#ifndef KIVREPORT_MODEL_ENTRY_RANGES_H_
#define KIVREPORT_MODEL_ENTRY_RANGES_H_

#include <vector>

#include "model/report_model.h"
#include "model/seconds_range.h"

namespace kivreport {

// EntryRanges()
//
// One range per entry of `block`, a block as WithHiddenTime() returns it:
// the true time of that entry alone (one call; the other calls of its path
// are other entries).
// - A listed timer: its value a tick either way, never below 0; where its
//   decimal mark is in doubt (Entry::decimalMarkInDoubt), from the smaller
//   of its two readings less a tick to the larger plus a tick; from 0
//   for an "Unaccounted" line that may be its parent's unaccounted time
//   (Entry::mayBeParentsUnaccounted), as the timer may not exist. One whose
//   value cannot be read: from the larger of a tick (it got a line, so it
//   took more than one) and its children's lower ends, upper end open.
// - A hidden entry: from 0 (each of its timers may have taken next to
//   nothing across a tick) to twice its seconds (each of its one-tick
//   timers may have taken just under two), and at most what its parent's
//   upper end leaves after its siblings' lower ends. Where the mark leaves
//   the parent's split open (SplitInDoubtByMark()), its seconds are the gap
//   by one reading only: twice the larger gap of the two readings, or, where
//   the other reading's children do not fit in their parent (it would place
//   them elsewhere) or one has no value, only what the parent leaves.
// - A placeholder (running or unlisted timer): from its children's lower
//   ends, upper end open (a running timer went on after the report).
std::vector<SecondsRange> EntryRanges(const Block& block);

// SplitInDoubtByMark()
//
// One flag per entry of `block`: true when its value, its "Unaccounted"
// value or the value of one of its listed children has its decimal mark in
// doubt, so that how its time splits between its lines and its time of
// timers of 1 ms or less differs between the readings.
std::vector<bool> SplitInDoubtByMark(const Block& block);

// PlacedInDoubt()
//
// One flag per entry of `block`: true when the entry or one above it has
// Entry::placementInDoubt, so that its time may belong to another path
// than the one the block puts it on.
std::vector<bool> PlacedInDoubt(const Block& block);

// UnshownChildTime()
//
// One value per entry of `block` (as WithHiddenTime() returns it): the most
// that the entry's children may hold beyond their lines and its hidden
// entry, in seconds, +infinity where nothing bounds it:
// - the entry's whole upper end where nothing in the file tells how its
//   time is split (a timer with neither children nor an "Unaccounted" line,
//   whose children a cut may have lost, or with a child whose value cannot
//   be read); +infinity for a timer whose own value cannot be read;
// - for a timer with no hidden entry whose split the decimal mark leaves
//   open (SplitInDoubtByMark()), what the other reading's gap may hold as
//   timers of 1 ms or less: twice that gap, or its whole upper end where
//   the other reading's children do not fit;
// - plus the upper ends of the children whose place is in doubt, which
//   another reading takes away from it and leaves to its hidden time.
// 0 for placeholders and hidden entries, below which nothing shows more.
std::vector<double> UnshownChildTime(const Block& block,
                                     const std::vector<SecondsRange>& ranges);

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_ENTRY_RANGES_H_
