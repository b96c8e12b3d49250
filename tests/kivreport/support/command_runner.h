// Runs the kivreport command line in-process for the tests.
#ifndef KIVREPORT_TESTS_COMMAND_RUNNER_H_
#define KIVREPORT_TESTS_COMMAND_RUNNER_H_

#include <string>
#include <vector>

namespace kivreport::test_support {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs "kivreport <arguments>" and collects its exit status and output.
CommandResult RunKivreport(const std::vector<std::string>& arguments);

// Writes `text` to `path` as it is, replacing the file.
void WriteFile(const std::string& path, const std::string& text);

// The whole file, or "<missing>".
std::string ReadWholeFile(const std::string& path);

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_COMMAND_RUNNER_H_
