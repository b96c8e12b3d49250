// A subcommand of kivreport: the options it registers and what it does.
#ifndef KIVREPORT_CLI_COMMAND_H_
#define KIVREPORT_CLI_COMMAND_H_

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command_context.h"
#include "cli/shared_options.h"

namespace kivreport {

class Command {
 public:
  // The command of `subcommand`, which its options are added to.
  explicit Command(CLI::App* subcommand) : subcommand_(subcommand) {
    AddReadingOptions(*subcommand_, reading_);
  }
  virtual ~Command() = default;

  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // True when the parsed arguments name this command.
  bool chosen() const { return subcommand_->parsed(); }

  // How the command's files are read and their warnings listed.
  const ReadingArguments& reading() const { return reading_; }

  // Run()
  //
  // Does the command's work once the arguments are parsed and returns the
  // exit status. Throws ParseError for an input that is not a report,
  // UsageError for what the arguments ask that cannot be done, and what
  // the work itself throws; RunCommandLine() turns each into its status.
  virtual int Run(CommandContext& context) = 0;

 protected:
  CLI::App& subcommand() { return *subcommand_; }

 private:
  CLI::App* subcommand_;
  ReadingArguments reading_;
};

// Each adds its subcommand to `app` and returns it with its options bound.
std::unique_ptr<Command> AddListCommand(CLI::App& app);
std::unique_ptr<Command> AddShowCommand(CLI::App& app);
std::unique_ptr<Command> AddSummaryCommand(CLI::App& app);
std::unique_ptr<Command> AddDiffCommand(CLI::App& app);
std::unique_ptr<Command> AddSvgCommand(CLI::App& app);
std::unique_ptr<Command> AddHtmlCommand(CLI::App& app);

}  // namespace kivreport

#endif  // KIVREPORT_CLI_COMMAND_H_
