// The kivreport command line: subcommands, their options and exit statuses.
#ifndef KIVREPORT_COMMAND_LINE_H_
#define KIVREPORT_COMMAND_LINE_H_

#include <ostream>

namespace kivreport {

// Exit statuses of the tool.
inline constexpr int kExitSuccess = 0;
// Bad arguments, a missing block, an output that cannot be written; with
// --skip-bad, files were skipped; with --fail-above, paths grew.
inline constexpr int kExitUsage = 1;
// An input file that cannot be read as a report: missing, unreadable, a
// directory, empty, not a report, or lines of several writers mixed.
inline constexpr int kExitNotAReport = 2;

// RunCommandLine()
//
// Runs kivreport with the given arguments (argv[0] is the program name),
// writing results to `out` and messages to `err`, and returns the exit
// status. Never throws.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                   std::ostream& err);

}  // namespace kivreport

#endif  // KIVREPORT_COMMAND_LINE_H_
