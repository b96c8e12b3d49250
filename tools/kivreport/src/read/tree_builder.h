// Rebuilds a block's timer tree from its listing lines, one line at a time.
#ifndef KIVREPORT_READ_TREE_BUILDER_H_
#define KIVREPORT_READ_TREE_BUILDER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/diagnostic.h"
#include "model/report_model.h"
#include "read/decimal_mark_policy.h"
#include "read/entry_line.h"
#include "read/listing_shape.h"
#include "read/read_options.h"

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
//   its depth or above (ListingShape).
// - An "Unaccounted" line comes last among a listed timer's children, has
//   no children itself and fits in what the listed children leave.
//
// A block is read as written with every listed timer stopped, unless its
// text proves a running timer: a line deeper than one level below the line
// before it, or one that does not fit in the listed timer the indentation
// puts it under. Such a line goes under one kRunning placeholder that stands
// for the missing levels, and the block is marked writtenWhileRunning. Where
// a later line contradicts that (a clock that jumped, a hand-made file), the
// lines from the first placeholder on are read again by indentation alone,
// with kUnlisted placeholders where levels are missing, and a warning says
// so.
//
// Once a running timer is proven, the lines at the end of the block that a
// running timer could also hold, read as children of a listed timer that
// has no "Unaccounted" line, are marked placementInDoubt: the text does not
// tell whether that timer or a running one after it held them (a later
// block of the file may: SettleByLaterBlock()).
//
// A line named "Unaccounted" is its listed parent's unaccounted time when it
// fits and the next line is neither deeper nor a sibling that still fits,
// or where a running timer after the parent can hold those lines
// (ReadUnaccounted()); otherwise it is a timer of that name. Readings that
// the text leaves open under these rules are warned about at Finish() in
// blocks written while timers ran; in a block with every timer stopped
// they are not open. A later block of the file may settle them
// (SettleByLaterBlock()).
//
// The values that one '.' or ',' leaves open are read first, by
// SettleDecimalMark().
class TreeBuilder {
 public:
  // `blockNumber`: the block's number in the file, from 1; `fileMark`:
  // what the file's blocks before showed of the decimal mark.
  TreeBuilder(Block& block, std::string_view source, Warnings& warnings,
              std::size_t blockNumber, const ReadOptions& options,
              FileDecimalMark& fileMark)
      : block_(block),
        source_(source),
        warnings_(warnings),
        blockNumber_(blockNumber),
        options_(options),
        fileMark_(fileMark) {}
  // A block read on its own, with what the reading decides by default.
  TreeBuilder(Block& block, std::string_view source, Warnings& warnings)
      : TreeBuilder(block, source, warnings, 1, ReadOptions(), ownMark_) {}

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
  };
  // A reading that a later line at `limit` depth or above rules out: a
  // timer named "Unaccounted" that could be its parent's unaccounted time.
  struct Doubt {
    std::int32_t entry;
    std::int32_t parent;
    std::int32_t limit;
  };
  Entry& At(std::int32_t index) {
    return block_.entries[static_cast<std::size_t>(index)];
  }
  void Read(std::size_t position);
  void ResolveCandidate(const EntryLine* next);
  // True when no line from `position` on is above the line at `position`:
  // a running timer one level above that line, after the open entries,
  // could hold those lines.
  bool RunningTimerCouldHold(std::size_t position) const;
  // `position`: the entry's line in lines_.
  void Place(Entry entry, std::size_t position);
  void PlaceUnderRunningTimer(Entry entry, std::size_t position);
  void ReadAgainByIndentation(std::uint64_t line);
  // Marks the entries that a running timer after their listed parent
  // could hold as placementInDoubt.
  void MarkPlacementsInDoubt();
  // The innermost open entry, as the policies weigh a line against it.
  ParentSoFar Top() const;
  void CloseInnermost();
  // `position`: the entry's line in lines_, or kNoLine for a placeholder.
  void Append(Entry entry, std::size_t position = kNoLine);
  void Warn(std::uint64_t line, std::string message, Concern concern);

  static constexpr std::size_t kNoLine = SIZE_MAX;

  Block& block_;
  std::string_view source_;
  Warnings& warnings_;
  std::size_t blockNumber_;
  ReadOptions options_;
  FileDecimalMark ownMark_;
  FileDecimalMark& fileMark_;
  // The block's lines in order, and what their order tells.
  std::vector<ListedLine> lines_;
  std::optional<ListingShape> shape_;
  // For each entry of the block, its line in lines_, or kNoLine.
  std::vector<std::size_t> positions_;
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
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_TREE_BUILDER_H_
