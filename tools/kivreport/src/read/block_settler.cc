// Holding a file's blocks until later blocks settle them.
#include "read/block_settler.h"

#include <utility>

#include "read/later_block_settlement.h"

namespace kivreport {

void BlockSettler::Add(Block&& block) {
  // Newest first: the older ones are settled only where it was.
  bool settleOlder = false;
  for (std::size_t i = waiting_.size(); i-- > 0;) {
    Waiting& earlier = waiting_[i];
    const bool newest = i + 1 == waiting_.size();
    if (!earlier.open) {
      if (newest) settleOlder = true;
      continue;
    }
    if (!newest && !settleOlder) break;
    // handed_ counts the blocks already gone, so this is the earlier block's number in the file,
    // from 1: with 3 handed on, index 0 is block 4.
    const SettlementResult result =
        SettleAndWarn(earlier.block, handed_ + i + 1, block, source_, warnings_);
    earlier.open = result.settlement == Settlement::kOpen;
    if (newest) settleOlder = result.changed || !earlier.open;
  }
  // Counted before the move below, which may leave block.entries empty.
  waitingEntries_ += block.entries.size();
  waiting_.push_back({std::move(block), true});
  // Only the front is tested, so a settled block behind an open one waits and file order holds.
  while (!waiting_.empty() &&
         (!waiting_.front().open || waiting_.size() > kMostBlocksWaiting ||
          waitingEntries_ > kMostEntriesWaiting)) {
    HandFront();
  }
}

void BlockSettler::Finish() {
  while (!waiting_.empty()) HandFront();
}

void BlockSettler::HandFront() {
  Block front = std::move(waiting_.front().block);
  waitingEntries_ -= front.entries.size();
  waiting_.pop_front();
  // The queue and both counters are updated before handOn_ runs, so FirstWaitingNumber() already
  // names the next block there.
  ++handed_;
  handOn_(std::move(front));
}

}  // namespace kivreport
