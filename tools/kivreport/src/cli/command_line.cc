// Argument parsing with CLI11, the run of the chosen command and the exit
// status of what went wrong.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/closed_pipe.h"
#include "cli/command.h"
#include "cli/command_context.h"
#include "cli/tool_version.h"
#include "model/diagnostic.h"

namespace kivreport {
namespace {

// Whether the arguments ask for the regression gate, known before they are
// parsed so that even a parse error gets the gate's status.
bool AsksForGate(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--fail-above" ||
        argument.substr(0, 13) == "--fail-above=") {
      return true;
    }
  }
  return false;
}

// Runs the command the arguments chose; then the output must be all there,
// and files that --skip-bad skipped make the run a failure.
int RunChosen(const std::vector<std::unique_ptr<Command>>& commands, bool gate,
              std::ostream& out, std::ostream& err) {
  CommandContext context(out, err);
  int status = ExitStatusOf(Failure::kBadArguments, gate);
  for (const std::unique_ptr<Command>& command : commands) {
    if (command->chosen()) {
      context.SetReading(command->reading().read(),
                         command->reading().listing());
      status = command->Run(context);
      break;
    }
  }
  // A full disk: the output is not all there. A pipe whose reader took what
  // it wanted and went away (`| head`) is no failure.
  errno = 0;
  if (!out.flush() && !ReaderClosedThePipe(out)) {
    err << "kivreport: error: cannot write the output"
        << (errno != 0 ? std::string(": ") + std::strerror(errno) : "") << '\n';
    return ExitStatusOf(Failure::kOutputNotWritten, gate);
  }
  if (status == kExitSuccess && context.skipped() > 0) {
    err << "kivreport: " << context.skipped()
        << (context.skipped() == 1 ? " file was" : " files were")
        << " skipped\n";
    status = ExitStatusOf(Failure::kFilesSkipped, gate);
  }
  return status;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                   std::ostream& err) {
  const bool gate = AsksForGate(argc, argv);
  try {
    CLI::App app{
        "kivreport: list, show, summarise, compare and draw KivTiming "
        "report files.",
        "kivreport"};
    app.set_version_flag("--version", std::string("kivreport ") + kToolVersion);
    app.require_subcommand(1);
    // In the order the help lists them.
    std::vector<std::unique_ptr<Command>> commands;
    for (auto add : {AddListCommand, AddShowCommand, AddSummaryCommand,
                     AddDiffCommand, AddSvgCommand, AddHtmlCommand}) {
      commands.push_back(add(app));
    }
    try {
      app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
      const int status = app.exit(e, out, err);
      if (status == 0) return kExitSuccess;
      return ExitStatusOf(Failure::kBadArguments, gate);
    }
    return RunChosen(commands, gate, out, err);
  } catch (const ParseError& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return ExitStatusOf(Failure::kNotAReport, gate);
  } catch (const UsageError& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return ExitStatusOf(Failure::kBadArguments, gate);
  } catch (const std::bad_alloc&) {
    err << "kivreport: error: out of memory\n";
    return ExitStatusOf(Failure::kOutOfMemory, gate);
  } catch (const std::exception& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return ExitStatusOf(Failure::kUnexpected, gate);
  }
}

}  // namespace kivreport
