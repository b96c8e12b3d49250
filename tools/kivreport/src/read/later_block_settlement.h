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
// Where `later` continues `earlier` in that way (each line of `earlier`,
// "Unaccounted" lines too, stands in `later`, in order, with its depth,
// name and value, and the lines that `later` adds between them lie above
// the next one), `earlier` is read again as `later` places its lines: each
// line under the timer that `later` puts it under, each "Unaccounted" line
// as a timer or as its parent's unaccounted time as `later` reads it, and
// each timer that `later` lists and `earlier` does not (it was running
// then), or that `later` shows still running, as a kRunning placeholder.
// `later` places a line for certain
//
//   where `later` puts it                    for certain
//   under a timer `earlier` does not list    yes: that timer ran then
//   under a timer both list, with a later    yes: no timer after that one
//     line in `later` above the line           still ran
//   under a timer both list, and nothing     no: a timer may still have
//     after it that high                       run in `later` too
//
// and an "Unaccounted" line that the two read otherwise and `later` does
// not place for certain leaves `earlier` as it is read. Where `later`'s
// reading cannot be how `earlier` was written (a timer that ran then under
// one that `earlier` lists, so stopped), `earlier` stays as it is read too,
// for a block after `later` to settle.
//
// The lines left open, at the end of `earlier` under a listed timer with no
// "Unaccounted" line, are placementInDoubt where `earlier` is shown to have
// been written while timers ran (not in a block cut short, where the cut
// may have taken the line that would tell). A running timer that `later`
// shows after them proves nothing of `earlier`: it may have started after.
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
// what stays open; where the later block places every line, the block's
// warnings of two readings go, and where it shows that no timer ran, its
// warning of running timers.
SettlementResult SettleAndWarn(Block& earlier, std::size_t number,
                               const Block& later, std::string_view source,
                               Warnings& warnings);

}  // namespace kivreport

#endif  // KIVREPORT_READ_LATER_BLOCK_SETTLEMENT_H_
