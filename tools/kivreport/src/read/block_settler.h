// The blocks of one file held back until later blocks settle them.
#ifndef KIVREPORT_READ_BLOCK_SETTLER_H_
#define KIVREPORT_READ_BLOCK_SETTLER_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "model/diagnostic.h"
#include "model/report_model.h"

namespace kivreport {

// A block whose last lines stay open (SettleByLaterBlock()) waits for the
// blocks after it: a report taken again while the same timer runs leaves
// them open, and a timer that runs from the start, a time loop, only gains
// its line in a report after it stops. The blocks waiting stay within
// kMostBlocksWaiting blocks and kMostEntriesWaiting entries, so a file's
// reading holds at most that much more than one block.
inline constexpr std::size_t kMostBlocksWaiting = 256;
inline constexpr std::size_t kMostEntriesWaiting = std::size_t{1} << 20;

// BlockSettler takes a file's blocks in order, settles the waiting ones by
// each new one and hands each on, in order, once it is settled, no later
// block can tell, or the bounds are reached. The newest waiting block is
// settled by each new one; the older ones only when that changed it (or
// it no longer waits to be settled): a line that they share is settled the
// same in both, as the tree only grows. Reading a file whole and block by
// block both go through it, so both read the same.
class BlockSettler {
 public:
  // `warnings` holds the file's warnings, which settling rewrites (see
  // SettleAndWarn()); `handOn` takes each block.
  BlockSettler(std::string_view source, Warnings& warnings,
               std::function<void(Block&&)> handOn)
      : source_(source), warnings_(warnings), handOn_(std::move(handOn)) {}

  void Add(Block&& block);

  // Hands on every block still waiting.
  void Finish();

  // The number in the file (from 1) and the header line of the oldest
  // block waiting, or 0 and 0: the warnings before that block's own are
  // final.
  std::size_t FirstWaitingNumber() const {
    return waiting_.empty() ? 0 : handed_ + 1;
  }
  std::uint64_t FirstWaitingLine() const {
    return waiting_.empty() ? 0 : waiting_.front().block.line;
  }

 private:
  struct Waiting {
    Block block;
    bool open = true;
  };
  void HandFront();

  std::string_view source_;
  Warnings& warnings_;
  std::function<void(Block&&)> handOn_;
  std::deque<Waiting> waiting_;
  std::size_t handed_ = 0;
  std::size_t waitingEntries_ = 0;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_BLOCK_SETTLER_H_
