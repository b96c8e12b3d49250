// Entry point of the kivreport tool.
#include <csignal>
#include <iostream>

#include "cli/command_line.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that goes away (`kivreport show big.txt | head`) makes writes
  // fail, which the command line reports, instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  // Under a file-size limit (`ulimit -f`) a write past it fails, and the
  // command removes its cut output and says why, as the library does,
  // instead of the process ending with the file cut.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#if defined(__GLIBC__)
  // Many files are read one after the other into buffers of about the same
  // size: keep freed memory for the next file instead of mapping and
  // zeroing fresh pages for each one.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
  return kivreport::RunCommandLine(argc, argv, std::cout, std::cerr);
}
