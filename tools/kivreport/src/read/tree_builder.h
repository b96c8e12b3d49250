// Rebuilds a block's timer tree from its listing lines, one line at a time.
#ifndef KIVREPORT_READ_TREE_BUILDER_H_
#define KIVREPORT_READ_TREE_BUILDER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/diagnostic.h"
#include "model/report_model.h"
#include "read/entry_line.h"

namespace kivreport {

// TreeBuilder turns indentation into parent links with an explicit stack of
// open entries, so the depth of the input never reaches the call stack.
//
// What the writer guarantees, and the reading follows from:
// - A stopped timer's listed children fit in its value (their intervals lie
//   inside its own; the 10-digit value texts allow a little rounding), and
//   every timer below a stopped timer is stopped too.
// - A running timer gets no line, and neither does its "Unaccounted" line.
//   The running timers form one chain from the top, each the last child of
//   the one above, so once the listing is inside one, no later line is at
//   its depth or above.
// - An "Unaccounted" line comes last among a listed timer's children, has
//   no children itself and fits in what the listed children leave.
//
// A line deeper than one level below the line before it, or one that does
// not fit in the listed timer the indentation puts it under, belongs to a
// timer that was running: it goes under one kRunning placeholder that stands
// for the missing levels, and the block is marked writtenWhileRunning. Where
// a later line contradicts that (a clock that jumped, a hand-made file), the
// lines from the first placeholder on are read again by indentation alone,
// with kUnlisted placeholders where levels are missing, and a warning says
// so.
//
// A line named "Unaccounted" is its listed parent's unaccounted time when it
// fits and the next line is neither deeper nor a sibling that still fits;
// otherwise it is a timer of that name. Readings that the text leaves open
// under these rules are warned about at Finish().
//
// Where a running timer could also explain the lines, the two readings are
// weighed by one rule: the lines that fit under a stopped timer are its
// children, unless that leaves so much of it uncovered, with no
// "Unaccounted" line, that timers of 1 ms or less would have to fill it at
// more than kMostHiddenPerListed of them for each listed child. Each such
// timer hides at most 1 ms, so 4.4 s uncovered under three listed children
// would take 4,399 of them; such lines are read as the children of a timer
// that was still running. An "Unaccounted" line that fits is its parent's
// unaccounted time also when deeper lines follow it, if a running timer can
// hold them. Either way a warning names the line and the other reading.
class TreeBuilder {
 public:
  TreeBuilder(Block& block, std::string_view source, Warnings& warnings)
      : block_(block), source_(source), warnings_(warnings) {}

  // Reserve() makes room for `lines` entries.
  void Reserve(std::size_t lines) { lines_.reserve(lines); }

  // Add() takes the next listing entry of the block, found on line `line`.
  // The entries are placed at Finish(), when the lines after each are known.
  void Add(const EntryLine& entry, std::uint64_t line);

  // Finish() builds the tree from the entries added and adds the block's
  // warnings; `cutShort` says that the block lacks its end. Call it once.
  void Finish(bool cutShort = false);

 private:
  struct OpenEntry {
    std::int32_t index;
    double childSeconds;
    std::int32_t listedChildren;
    // Index in others_ of the other reading of its children, or -1.
    std::int64_t other;
  };
  struct AddedLine {
    EntryLine entry;
    std::uint64_t line;
  };
  // A reading that a later line at `limit` depth or above rules out: a
  // timer named "Unaccounted" that could be its parent's unaccounted time.
  struct Doubt {
    std::int32_t entry;
    std::int32_t parent;
    std::int32_t limit;
  };
  // Lines read as the children of a stopped timer, `parent`, from
  // `firstLine` on, which a running timer could hold instead; `uncovered`:
  // what they leave of the parent.
  struct OtherReading {
    std::int32_t parent;
    std::uint64_t firstLine;
    double uncovered;
  };

  Entry& At(std::int32_t index) {
    return block_.entries[static_cast<std::size_t>(index)];
  }
  void Read(std::size_t position);
  // Reads each value that one '.' or ',' leaves open by the decimal mark
  // that the block's other values show, or marks it unreadable.
  void SettleDecimalMarks();
  // The listed children that do not fit in the timer above them when
  // `decimalMark` ('.' or ',') is the decimal mark of the block.
  std::size_t MisfitsWithDecimalMark(char decimalMark) const;
  void ResolveCandidate(const EntryLine* next);
  // True when no line from `position` on is above the line at `position`:
  // a running timer one level above that line, after the open entries,
  // could hold those lines.
  bool RunningTimerCouldHold(std::size_t position) const;
  // For the line at `position`, the first child that the innermost open
  // entry would get: the timers of 1 ms or less that reading the lines as
  // its children needs when they are more than kMostHiddenPerListed per
  // listed child and a running timer could hold the lines instead; else 0.
  std::int64_t ImplausibleHiddenTimers(std::size_t position) const;
  // `position`: the entry's line in lines_.
  void Place(Entry entry, std::size_t position);
  void PlaceUnderRunningTimer(Entry entry, std::size_t position);
  void ReadAgainByIndentation(std::uint64_t line);
  // One warning for the block's readings taken where a running timer could
  // have held the lines instead.
  void WarnAboutOtherReadings();
  void WarnAboutTheOtherReading(const Entry& first, const Entry& parent,
                                std::int64_t hiddenTimers);
  bool FitsInTop(double seconds) const;
  bool CutValueIsCertain(const EntryLine& line) const;
  std::uint64_t FirstLineUnderRunningTimer() const;
  void CloseInnermost();
  void Append(Entry entry);
  void Warn(std::uint64_t line, std::string message, Concern concern);

  Block& block_;
  std::string_view source_;
  Warnings& warnings_;
  // The block's lines in order; for each, the smallest depth of the lines
  // from it to the end, and the next line at its depth or above.
  std::vector<AddedLine> lines_;
  std::vector<std::int32_t> shallowestFrom_;
  std::vector<std::size_t> nextAtOrAbove_;
  // The line being read.
  std::size_t position_ = 0;
  std::vector<OpenEntry> open_;
  // Entries at the bottom of open_ that are kRunning placeholders.
  std::size_t runningOnStack_ = 0;
  // Depth of the deepest kRunning placeholder; no later line may be at it.
  std::int32_t runningDepth_ = 0;
  bool byIndentationOnly_ = false;
  bool cutShort_ = false;
  // What the reading by indentation alone starts from, should the lines
  // after the first running timer rule out that it ran: the state before
  // that timer's placeholder, the entry placed then and the lines since.
  std::size_t entriesBeforeRunning_ = 0;
  std::vector<OpenEntry> openBeforeRunning_;
  Entry firstUnderRunning_;
  std::size_t firstPositionUnderRunning_ = 0;
  bool hasCandidate_ = false;
  Entry candidate_;
  std::size_t candidatePosition_ = 0;
  std::vector<Doubt> doubts_;
  std::vector<OtherReading> others_;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_TREE_BUILDER_H_
