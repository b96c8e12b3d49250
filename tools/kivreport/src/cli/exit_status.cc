// The status of a failed run.
#include "cli/exit_status.h"

namespace kivreport {

// Maps a failure to its exit status; with no default case, compilers can warn when a new Failure
// is not handled in the switch.
int ExitStatusOf(Failure failure, bool gate) {
  switch (failure) {
    case Failure::kNotAReport:
      return kExitNotAReport;
    case Failure::kBadArguments:
    case Failure::kOutputNotWritten:
    case Failure::kFilesSkipped:
    case Failure::kInputCutShort:
    case Failure::kOutOfMemory:
    case Failure::kUnexpected:
      break;
  }
  return gate ? kExitNotAReport : kExitUsage;
}

}  // namespace kivreport
