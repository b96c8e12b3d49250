// Entry point of the kivreport tool.
#include <csignal>
#include <iostream>

#include "command_line.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that goes away (`kivreport show big.txt | head`) makes writes
  // fail, which the command line reports, instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  return kivreport::RunCommandLine(argc, argv, std::cout, std::cerr);
}
