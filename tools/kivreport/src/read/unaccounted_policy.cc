// The reading of a line named "Unaccounted".
#include "read/unaccounted_policy.h"

#include <string_view>

#include "read/value_fit.h"

namespace kivreport {
namespace {

constexpr std::string_view kUnaccountedName = "Unaccounted";

}  // namespace

bool HasUnaccountedName(const EntryLine& line) {
  return line.name == kUnaccountedName ||
         (line.spaceMark && line.name.substr(1) == kUnaccountedName);
}

bool MayBeParentsUnaccounted(const EntryLine& line, const ParentSoFar& parent) {
  if (!HasUnaccountedName(line) || !parent.listed ||
      parent.depth != line.depth - 1) {
    return false;
  }
  const double unlistedFloor =
      parent.childSeconds > 0.0 ? 0.0 : kUntimed + kUntimed / 2;
  return line.unreadable || parent.unreadable ||
         FitsUnder(line.seconds + unlistedFloor, parent.seconds,
                   parent.childSeconds);
}

UnaccountedReading ReadUnaccounted(const EntryLine& line,
                                   const ParentSoFar& parent,
                                   const EntryLine* next,
                                   bool runningTimerCouldHoldNext,
                                   bool parentAboveRunningChain) {
  if (next != nullptr && next->depth == line.depth + 1) {
    // It has children, so it is a timer of that name, if they fit; a deeper
    // line, or one that does not fit, belongs to a running timer. Where a
    // running timer after the parent can hold the deeper lines, the
    // writer's own line is the likelier reading.
    const bool fits = line.unreadable || next->unreadable ||
                      FitsUnder(next->seconds, line.seconds, 0.0);
    if (!fits) return UnaccountedReading::kParentsUnaccounted;
    return runningTimerCouldHoldNext
               ? UnaccountedReading::kParentsUnaccountedBesideARunningTimer
               : UnaccountedReading::kTimer;
  }
  if (next != nullptr && next->depth == line.depth) {
    // If both still fit, the line is a timer and the sibling its parent's
    // next child; otherwise the line closes its parent and the sibling is
    // a running timer's child.
    const bool bothFit = line.unreadable || next->unreadable ||
                         parent.unreadable ||
                         FitsUnder(line.seconds + next->seconds, parent.seconds,
                                   parent.childSeconds);
    if (!bothFit) return UnaccountedReading::kParentsUnaccounted;
    if (!parentAboveRunningChain) return UnaccountedReading::kTimer;
    // A sibling that can be the parent's own line leaves this one a timer.
    return runningTimerCouldHoldNext && !HasUnaccountedName(*next)
               ? UnaccountedReading::kParentsUnaccountedBeforeARunningTimer
               : UnaccountedReading::kTimerUnlessATimerRan;
  }
  return UnaccountedReading::kParentsUnaccounted;
}

}  // namespace kivreport
