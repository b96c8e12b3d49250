// Argument parsing with CLI11, the run of the chosen command and the exit
// status of what went wrong.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/argument_names.h"
#include "cli/closed_pipe.h"
#include "cli/command.h"
#include "cli/command_context.h"
#include "cli/tool_version.h"
#include "cli/write_failure_recorder.h"
#include "model/diagnostic.h"
#include "text/shown_text.h"

namespace kivreport {
namespace {

// A message on stderr; what it quotes of the arguments, a file name or a
// timer's name is escaped as the tables show it, so that a line feed in a
// name cannot start a line that reads as another message.
void PrintError(std::ostream& err, const std::string& message) {
  err << "kivreport: error: " << ShownText(message) << '\n';
}

// Whether all that went to `out` is written. A full disk, a file-size limit
// or /dev/full: the output is not all there, which is said with the reason.
// A pipe whose reader took what it wanted and went away (`| head`) is no
// failure.
bool OutputWritten(std::ostream& out, const WriteFailureRecorder& recorder,
                   std::ostream& err) {
  if (out.flush() || ReaderClosedThePipe(out)) return true;
  const int reason = recorder.reason();
  PrintError(err, std::string("cannot write the output") +
                      (reason != 0 ? std::string(": ") + std::strerror(reason)
                                   : ""));
  return false;
}

// Runs the command the arguments chose; then the output must be all there,
// and files that --skip-bad skipped make the run a failure.
int RunChosen(const std::vector<std::unique_ptr<Command>>& commands,
              std::ostream& out, const WriteFailureRecorder& recorder,
              std::ostream& err) {
  CommandContext context(out, err);
  int status = ExitStatusOf(Failure::kBadArguments);
  for (const std::unique_ptr<Command>& command : commands) {
    if (command->chosen()) {
      context.SetReading(command->reading().read(),
                         command->reading().listing());
      status = command->Run(context);
      break;
    }
  }
  if (!OutputWritten(out, recorder, err)) {
    return ExitStatusOf(Failure::kOutputNotWritten);
  }
  if (status == kExitSuccess && context.skipped() > 0) {
    err << "kivreport: " << context.skipped()
        << (context.skipped() == 1 ? " file was" : " files were")
        << " skipped\n";
    status = ExitStatusOf(Failure::kFilesSkipped);
  }
  return status;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                   std::ostream& err) {
  WriteFailureRecorder recorder(out);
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
    // Set after the commands, which would each repeat it in their help.
    app.footer(
        "Exit status (as diff and grep give it):\n"
        "  0  done (warnings may have gone to standard error)\n"
        "  1  diff --fail-above found growth, and nothing else went wrong\n"
        "  2  trouble: a bad command line, an input that cannot be read (also "
        "one that --skip-bad skipped), an output that cannot be written");
    try {
      CheckArgumentNames(app, argc, argv);
      app.parse(argc, argv);
    } catch (const CLI::Success& e) {
      // --help or --version: the text goes to `out`, and must get there.
      app.exit(e, out, err);
      return OutputWritten(out, recorder, err)
                 ? kExitSuccess
                 : ExitStatusOf(Failure::kOutputNotWritten);
    } catch (const CLI::ParseError& e) {
      PrintError(err, e.what());
      err << "Run with --help for more information.\n";
      return ExitStatusOf(Failure::kBadArguments);
    }
    return RunChosen(commands, out, recorder, err);
  } catch (const ParseError& e) {
    // Formatted, and escaped, by FormatDiagnostic().
    err << "kivreport: error: " << e.what() << '\n';
    return ExitStatusOf(Failure::kNotAReport);
  } catch (const UsageError& e) {
    PrintError(err, e.what());
    return ExitStatusOf(Failure::kBadArguments);
  } catch (const std::bad_alloc&) {
    PrintError(err, "out of memory");
    return ExitStatusOf(Failure::kOutOfMemory);
  } catch (const std::exception& e) {
    PrintError(err, e.what());
    return ExitStatusOf(Failure::kUnexpected);
  }
}

}  // namespace kivreport
