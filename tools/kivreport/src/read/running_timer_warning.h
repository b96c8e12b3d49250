// The warning of a block written while timers ran.
#ifndef KIVREPORT_READ_RUNNING_TIMER_WARNING_H_
#define KIVREPORT_READ_RUNNING_TIMER_WARNING_H_

#include <cstdint>
#include <string>

#include "model/report_model.h"

namespace kivreport {

// The line of the first listed entry under a kRunning placeholder, or 0.
std::uint64_t FirstLineUnderRunningTimer(const Block& block);

// RunningTimersWarning()
//
// What a reader of `block` must know where it holds kRunning placeholders
// or entries placementInDoubt: that the running timers' own time is not in
// the file, where the lines under them start and the first entry whose
// place is in doubt.
std::string RunningTimersWarning(const Block& block);

}  // namespace kivreport

#endif  // KIVREPORT_READ_RUNNING_TIMER_WARNING_H_
