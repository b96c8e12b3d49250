// The kivreport command line: its subcommands, run from the arguments.
#ifndef KIVREPORT_CLI_COMMAND_LINE_H_
#define KIVREPORT_CLI_COMMAND_LINE_H_

#include <ostream>

#include "cli/exit_status.h"

namespace kivreport {

// RunCommandLine()
//
// Runs kivreport with the given arguments (argv[0] is the program name),
// writing results to `out` and messages to `err`, and returns the exit
// status (cli/exit_status.h). Never throws.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                   std::ostream& err);

}  // namespace kivreport

#endif  // KIVREPORT_CLI_COMMAND_LINE_H_
