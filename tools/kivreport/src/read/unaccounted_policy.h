// When a line named "Unaccounted" is its listed parent's unaccounted time
// and when it is a timer of that name.
#ifndef KIVREPORT_READ_UNACCOUNTED_POLICY_H_
#define KIVREPORT_READ_UNACCOUNTED_POLICY_H_

#include "read/entry_line.h"
#include "read/listing_shape.h"

namespace kivreport {

// True for a line named "Unaccounted". That line never has a blank line of
// its own; one before it comes from a left-out last child whose name began
// with a space.
bool HasUnaccountedName(const EntryLine& line);

// MayBeParentsUnaccounted()
//
// The writer puts the line last among a listed timer's children, one level
// below it, when the children took more than 1 ms together; it fits in what
// they leave, and with no child listed it is at least a tick below the
// parent's value (short children took more than 1 ms). A line that passes
// this is a candidate, which the next line decides (ReadUnaccounted()).
bool MayBeParentsUnaccounted(const EntryLine& line, const ParentSoFar& parent);

enum class UnaccountedReading {
  // The parent's unaccounted time; the parent's children end.
  kParentsUnaccounted,
  // The same, where the deeper next line would also fit in a timer of
  // that name: a running timer then holds it (warned about).
  kParentsUnaccountedBesideARunningTimer,
  // The same, where the sibling after it, which would also fit beside a
  // timer of that name, goes under a running timer after the parent
  // (warned about).
  kParentsUnaccountedBeforeARunningTimer,
  // A timer named "Unaccounted".
  kTimer,
  // A timer of that name, where a running timer after the parent would
  // make it the parent's line (warned about where a timer is shown to run).
  kTimerUnlessATimerRan,
};

// ReadUnaccounted()
//
// The reading of a candidate `line` under `parent`, by the line after it:
//
//   next line                                      reading
//   none, or above it                              the parent's
//   one deeper, fitting in it, that no running     a timer
//     timer can hold
//   one deeper, fitting in it, that a running      the parent's, beside a
//     timer can hold                               running timer
//   one deeper, not fitting in it                  the parent's
//   a sibling, both fitting in the parent          a timer
//   the same, where the parent is the innermost    a timer, unless a timer
//     listed timer on the running chain              ran
//   the same, where a running timer after the      the parent's, before a
//     parent can hold the sibling, and the           running timer
//     sibling is not an "Unaccounted" line
//   a sibling, not both fitting                    the parent's
//
// The library writes an "Unaccounted" line itself; a host's timer of that
// name is rare, so where a running timer can hold what follows, the
// writer's own line is the likelier reading.
//
// `runningTimerCouldHoldNext`: no line from the next one on is above it;
// `parentAboveRunningChain`: the parent is the innermost listed timer on
// the chain of running timers, where one could follow it.
UnaccountedReading ReadUnaccounted(const EntryLine& line,
                                   const ParentSoFar& parent,
                                   const EntryLine* next,
                                   bool runningTimerCouldHoldNext,
                                   bool parentAboveRunningChain);

}  // namespace kivreport

#endif  // KIVREPORT_READ_UNACCOUNTED_POLICY_H_
