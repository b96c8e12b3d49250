// The check for a pipe whose reader went away.
#include "cli/closed_pipe.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

namespace kivreport {

bool ReaderClosedThePipe(const std::ostream& out) {
  if (&out != &std::cout) return false;
  struct stat status {};
  if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISFIFO(status.st_mode)) {
    return false;
  }
  // The writing end of a pipe whose reading end is closed polls as an
  // error at once.
  pollfd pipe{STDOUT_FILENO, POLLOUT, 0};
  return ::poll(&pipe, 1, 0) == 1 && (pipe.revents & POLLERR) != 0;
}

}  // namespace kivreport
