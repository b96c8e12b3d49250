// In-process runs of the kivreport command line.
#include "kivreport/support/command_runner.h"

#include <fstream>
#include <sstream>

#include "cli/command_line.h"

namespace kivreport::test_support {

CommandResult RunKivreport(const std::vector<std::string>& arguments) {
  // The program name takes argv[0], so callers pass just what follows it; with no arguments argc
  // is 1.
  std::vector<const char*> argv{"kivreport"};
  // These pointers borrow from `arguments`, which outlives the call below.
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  std::ostringstream out, err;
  CommandResult result;
  result.status =
      RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

void WriteFile(const std::string& path, const std::string& text) {
  // Binary mode keeps line ends as given. The temporary stream closes at the end of the statement,
  // so a later read finds the whole text.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kivreport::test_support
