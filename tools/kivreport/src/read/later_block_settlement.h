// Which timer held a block's last lines, as the next block of its file
// shows.
#ifndef KIVREPORT_READ_LATER_BLOCK_SETTLEMENT_H_
#define KIVREPORT_READ_LATER_BLOCK_SETTLEMENT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/diagnostic.h"
#include "model/report_model.h"

namespace kivreport {

// A block's text cannot tell whether its last lines, which fit under the
// listed timer above them, are that timer's children or those of a timer
// that was still running after it (a report inside a loop lists the
// stopped steps right under the phase before the loop). The next block of
// a file that was not cleared in between can: it lists one growing tree,
// in which a stopped timer's line, value and children never change, a timer
// that was running has gained its line just above its children, and new
// timers come after every line of the block before.
//
// SettleByLaterBlock()
//
// Where `later` continues `earlier` in that way (each listed line of
// `earlier` stands in `later`, in order, with its depth, name and value,
// and the lines that `later` adds between them lie above the next one),
// each line at the end of `earlier` that a running timer could hold and
// that is read under a listed timer with no "Unaccounted" line is placed as
// `later` shows:
//
//   what `later` lists above the line        in `earlier` the line goes
//   a timer that `earlier` does not list     under a kRunning placeholder
//                                            after its listed parent
//   the same listed parent, and a later      under that parent, for certain
//     line at that parent's depth or above
//   the same listed parent, and nothing      where it was: a timer may still
//     after it that high                     have run in `later` too
//
// Lines settled lose placementInDoubt; once `earlier` is shown to have been
// written while timers ran, the lines left open gain it (not in a block cut
// short, where the cut may have taken the line that would tell).
enum class Settlement : std::uint8_t {
  // `later` lists another tree (the file was cleared in between): no later
  // block can tell.
  kNotAContinuation,
  // Some line's place is still open: a block after `later` may tell.
  kOpen,
  // Every line that a running timer could hold is placed.
  kSettled,
};
struct SettlementResult {
  Settlement settlement = Settlement::kNotAContinuation;
  bool changed = false;
};
SettlementResult SettleByLaterBlock(Block& earlier, const Block& later);

// SettleAndWarn()
//
// SettleByLaterBlock() of `earlier`, block `number` of the file that
// `source` names, and then the warning about its running timers in
// `warnings` rewritten (or added, where the later block showed them) to say
// what stays open.
SettlementResult SettleAndWarn(Block& earlier, std::size_t number,
                               const Block& later, std::string_view source,
                               Warnings& warnings);

}  // namespace kivreport

#endif  // KIVREPORT_READ_LATER_BLOCK_SETTLEMENT_H_
