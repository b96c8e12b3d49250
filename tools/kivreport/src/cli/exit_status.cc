// The status of a failed run.
#include "cli/exit_status.h"

namespace kivreport {

int ExitStatusOf(Failure failure) {
  switch (failure) {
    case Failure::kBadArguments:
    case Failure::kNotAReport:
    case Failure::kOutputNotWritten:
    case Failure::kFilesSkipped:
    case Failure::kInputCutShort:
    case Failure::kOutOfMemory:
    case Failure::kUnexpected:
      break;
  }
  return kExitTrouble;
}

}  // namespace kivreport
