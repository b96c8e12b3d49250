// Rebuilds a block's timer tree from its listing lines, one line at a time.
#ifndef KIVREPORT_READ_TREE_BUILDER_H_
#define KIVREPORT_READ_TREE_BUILDER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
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
class TreeBuilder {
 public:
  TreeBuilder(Block& block, std::string_view source, Warnings& warnings)
      : block_(block), source_(source), warnings_(warnings) {}

  // Add() takes the next listing entry of the block, found on line `line`.
  void Add(const EntryLine& entry, std::uint64_t line);

  // Finish() closes the tree after the last line and adds the block's
  // warnings. Call it once.
  void Finish();

 private:
  struct OpenEntry {
    std::int32_t index;
    double childSeconds;
  };
  // A reading that a later line at `limit` depth or above rules out.
  struct Doubt {
    std::int32_t entry;
    std::int32_t parent;
    std::int32_t limit;
    bool unaccountedName;
    double uncovered;
  };

  Entry& At(std::int32_t index) {
    return block_.entries[static_cast<std::size_t>(index)];
  }
  void ResolveCandidate(const EntryLine* next);
  void Place(Entry entry);
  void PlaceUnderRunningTimer(Entry entry);
  void ReadAgainByIndentation(std::uint64_t line);
  bool FitsInTop(double seconds) const;
  std::uint64_t FirstLineUnderRunningTimer() const;
  // `mayDoubt`: false when a line at the closed entry's depth or above
  // closes it.
  void CloseInnermost(bool mayDoubt);
  void Append(Entry entry);
  void Warn(std::uint64_t line, std::string message, Concern concern);

  Block& block_;
  std::string_view source_;
  Warnings& warnings_;
  std::vector<OpenEntry> open_;
  // Entries at the bottom of open_ that are kRunning placeholders.
  std::size_t runningOnStack_ = 0;
  // Depth of the deepest kRunning placeholder; no later line may be at it.
  std::int32_t runningDepth_ = 0;
  bool byIndentationOnly_ = false;
  // What the reading by indentation alone starts from, should the lines
  // after the first running timer rule out that it ran: the state before
  // that timer's placeholder, the entry placed then and the lines since.
  std::size_t entriesBeforeRunning_ = 0;
  std::vector<OpenEntry> openBeforeRunning_;
  Entry firstUnderRunning_;
  std::vector<std::pair<EntryLine, std::uint64_t>> linesSinceRunning_;
  bool hasCandidate_ = false;
  Entry candidate_;
  std::vector<Doubt> doubts_;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_TREE_BUILDER_H_
