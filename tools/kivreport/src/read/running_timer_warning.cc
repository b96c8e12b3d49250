// The warning of a block written while timers ran.
#include "read/running_timer_warning.h"

namespace kivreport {

// Words the warning of a block with running timers, naming the first line under one and the first
// in doubt; a line of 0 means that no placeholder has a listed entry after it.
std::uint64_t FirstLineUnderRunningTimer(const Block& block) {
  for (std::size_t i = 0; i + 1 < block.entries.size(); ++i) {
    if (block.entries[i].kind == EntryKind::kRunning) {
      for (std::size_t j = i + 1; j < block.entries.size(); ++j) {
        if (block.entries[j].line != 0) return block.entries[j].line;
      }
    }
  }
  return 0;
}

std::string RunningTimersWarning(const Block& block) {
  const std::string title = "block '" +
                            std::string(block.title.substr(0, 60)) + "'";
  std::string message =
      block.writtenWhileRunning
          ? title +
                " was written while timers ran: a running timer has no line "
                "and its time is not in the file; the listed timers below it, "
                "from line " +
                std::to_string(FirstLineUnderRunningTimer(block)) +
                ", are shown under \"" + std::string(kRunningName) + "\""
          : title + " may have been written while timers ran, as a later "
                    "block of the file shows";
  for (const Entry& entry : block.entries) {
    // One mention is enough, since it covers the lines after it too; the loop stops at the first
    // entry in doubt.
    if (!entry.placementInDoubt) continue;
    message += "; line " + std::to_string(entry.line) +
               " and the lines after it, read under the timers above them, "
               "may belong to a running timer instead";
    break;
  }
  return message;
}

}  // namespace kivreport
