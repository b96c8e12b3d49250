// Whether the output went to a pipe whose reader went away, as `head`
// does once it has the lines it wants.
#ifndef KIVREPORT_CLI_CLOSED_PIPE_H_
#define KIVREPORT_CLI_CLOSED_PIPE_H_

#include <ostream>

namespace kivreport {

// ReaderClosedThePipe()
//
// True when `out` is std::cout and standard output is a pipe with no
// reader left. Output that such a pipe refused was not wanted, so it is no
// failure of the command.
bool ReaderClosedThePipe(const std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_CLI_CLOSED_PIPE_H_
