// kivreport summary FILE...: entries merged by call path over the inputs.
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/hatchet_export.h"
#include "cli/shared_options.h"
#include "model/diagnostic.h"
#include "read/input_set.h"
#include "views/summary/name_summary_view.h"
#include "views/summary/name_summary_writers.h"
#include "views/summary/summary_view.h"
#include "views/summary/summary_writers.h"

namespace kivreport {
namespace {

// The first is the default.
constexpr Format<SummaryWriter> kSummaryFormats[] = {
    {"table", WriteSummaryTable},
    {"json", WriteSummaryJson},
    {"csv", WriteSummaryCsv},
    {kHatchetFormatName, WriteSummaryHatchet},
};

// The formats of --by name, a subset of the above by name.
constexpr Format<NameSummaryWriter> kNameSummaryFormats[] = {
    {"table", WriteNameSummaryTable},
    {"json", WriteNameSummaryJson},
    {"csv", WriteNameSummaryCsv},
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
    summary
        .add_option("--by", by_,
                    "path (default): a row per call path; name: a row per "
                    "timer name, summed over its paths")
        ->check(CLI::IsMember({"path", "name"}));
    AddViewOptions(summary, view_, "total");
    AddInputOptions(summary, inputs_);
  }

  int Run(CommandContext& context) override {
    const bool byName = by_ == "name";
    if (byName && format_ == kHatchetFormatName) {
      throw UsageError(
          "--format hatchet writes the call-path tree; it cannot be used "
          "with --by name");
    }
    if (byName && view_.depth > 0) {
      throw UsageError(
          "--depth cannot be used with --by name: a name's row sums its "
          "paths at every depth");
    }
    const BlockSelection selection = selection_.selection();
    CallPathTable paths;
    AddInputs(files_.all(), selection, false, context.Reading(inputs_),
              context.ShowLoaded(), paths);
    const ViewOptions options = view_.options(SortKey::kTotal);
    if (byName) {
      WriterFor(kNameSummaryFormats, format_)(
          paths, BuildNameSummary(paths, options), context.out());
      return kExitSuccess;
    }
    const std::vector<SummaryRow> rows = BuildSummary(paths, options);
    if (format_ == kHatchetFormatName) {
      WriteHatchetExport(SummaryHatchetTree(paths, rows), context);
    } else {
      WriterFor(kSummaryFormats, format_)(paths, rows, context.out());
    }
    return kExitSuccess;
  }

 private:
  FileArguments files_;
  SelectionOptions selection_;
  std::string format_;
  std::string by_;
  ViewArguments view_;
  InputOptions inputs_;
};

}  // namespace

std::unique_ptr<Command> AddSummaryCommand(CLI::App& app) {
  return std::make_unique<SummaryCommand>(app);
}

}  // namespace kivreport
