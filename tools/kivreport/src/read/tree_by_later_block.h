// A block's tree built again as a later block of its file places its lines.
#ifndef KIVREPORT_READ_TREE_BY_LATER_BLOCK_H_
#define KIVREPORT_READ_TREE_BY_LATER_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/report_model.h"
#include "read/written_lines.h"

namespace kivreport {

// TreeByLaterBlock builds `earlier`'s tree from its lines, taken in file
// order, as `later` places them (SettleByLaterBlock()): each line under the
// entry that `later` puts it under; a timer that `later` lists and
// `earlier` does not (it was running then), or that `later` shows running,
// as a kRunning placeholder; an "Unaccounted" line as `later` reads it.
// Both blocks' entries are in pre-order, so each entry of `later` opens at
// most once and the building takes time in proportion to the lines.
class TreeByLaterBlock {
 public:
  // `matched`: for each entry of `later`, whether it stands for a line of
  // `earlier`.
  TreeByLaterBlock(const Block& earlier, const Block& later,
                   const std::vector<bool>& matched);

  // Add() takes `line` of `earlier`, which stands as `theirs` in `later`.
  // False where `later`'s reading cannot be how `earlier` was written: a
  // timer that ran then under one that `earlier` lists (and so had
  // stopped), or a line of `earlier` under one that `later` reads
  // elsewhere.
  bool Add(const WrittenLine& line, const WrittenLine& theirs);

  // The entries built, each listed one with no placementInDoubt.
  std::vector<Entry> Take() { return std::move(entries_); }

 private:
  std::int32_t Top() const;
  void Push(std::size_t theirs, Entry entry);
  // Makes `holder` of `later` (or the top, -1) the innermost open entry:
  // closes those below it, and opens the timers of `later` above it that
  // `earlier` lists no line of, as kRunning placeholders.
  bool OpenUpTo(std::int32_t holder);

  const Block& earlier_;
  const Block& later_;
  const std::vector<bool>& matched_;
  std::vector<Entry> entries_;
  // For each entry of `later` open now, its index in entries_, or -1.
  std::vector<std::int32_t> newIndexOf_;
  // The entries of `later` open now, outermost first.
  std::vector<std::size_t> open_;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_TREE_BY_LATER_BLOCK_H_
