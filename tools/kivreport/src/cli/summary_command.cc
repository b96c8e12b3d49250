// kivreport summary FILE...: entries merged by call path over the inputs.
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/shared_options.h"
#include "read/input_set.h"
#include "views/summary/summary_view.h"
#include "views/summary/summary_writers.h"

namespace kivreport {
namespace {

// The first is the default.
constexpr Format<SummaryWriter> kSummaryFormats[] = {
    {"table", WriteSummaryTable},
    {"json", WriteSummaryJson},
    {"csv", WriteSummaryCsv},
};

class SummaryCommand final : public Command {
 public:
  explicit SummaryCommand(CLI::App& app)
      : Command(app.add_subcommand(
            "summary", "Entries merged by call path, over one or more files")) {
    CLI::App& summary = subcommand();
    AddFileArguments(summary, files_);
    AddSelectionOptions(summary, selection_);
    AddFormatOption(summary, format_, kSummaryFormats);
    AddViewOptions(summary, view_, "total");
    AddInputOptions(summary, inputs_);
  }

  int Run(CommandContext& context) override {
    const BlockSelection selection = selection_.selection();
    CallPathTable paths;
    AddInputs(files_.all(), selection, false, inputs_, context.ShowLoaded(),
              paths);
    const std::vector<SummaryRow> rows =
        BuildSummary(paths, view_.options(SortKey::kTotal));
    WriterFor(kSummaryFormats, format_)(paths, rows, context.out());
    return kExitSuccess;
  }

 private:
  FileArguments files_;
  SelectionOptions selection_;
  std::string format_;
  ViewArguments view_;
  InputOptions inputs_;
};

}  // namespace

std::unique_ptr<Command> AddSummaryCommand(CLI::App& app) {
  return std::make_unique<SummaryCommand>(app);
}

}  // namespace kivreport
