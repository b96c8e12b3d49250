// Entry point of the kivreport tool.
#include <iostream>

#include "command_line.h"

int main(int argc, char** argv) {
  return kivreport::RunCommandLine(argc, argv, std::cout, std::cerr);
}
