// The kivreport command line: subcommands, their options and exit statuses.
#ifndef KIVREPORT_COMMAND_LINE_H_
#define KIVREPORT_COMMAND_LINE_H_

#include <ostream>

namespace kivreport {

// Exit statuses of the tool.
inline constexpr int kExitSuccess = 0;
// Bad arguments, a file that cannot be read or written, a missing block.
inline constexpr int kExitUsage = 1;
// An input file that is not a report.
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
