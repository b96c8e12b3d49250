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
#include "views/summary/input_rows.h"
#include "views/summary/name_summary_view.h"
#include "views/summary/name_summary_writers.h"
#include "views/summary/summary_view.h"
#include "views/summary/summary_writers.h"

namespace kivreport {
namespace {

// The format of --by input's rows as JSON Lines; CSV is its default.
constexpr const char* kJsonLinesFormatName = "jsonl";

// The first is the default.
constexpr Format<SummaryWriter> kSummaryFormats[] = {
    {"table", WriteSummaryTable},
    {"json", WriteSummaryJson},
    {"csv", WriteSummaryCsv},
    {kHatchetFormatName, WriteSummaryHatchet},
    {"thicket", WriteSummaryThicket},
    // With --by input alone.
    {kJsonLinesFormatName, nullptr},
};

// The formats of --by name, a subset of the above by name.
constexpr Format<NameSummaryWriter> kNameSummaryFormats[] = {
    {"table", WriteNameSummaryTable},
    {"json", WriteNameSummaryJson},
    {"csv", WriteNameSummaryCsv},
};

// Run() refuses option pairs that do not fit before it reads an input, then merges all inputs into
// one CallPathTable and derives the rows from it. With --by input no table is built, and rows go
// straight to the output.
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
                    "timer name, summed over its paths; input: a row per "
                    "input and call path, as CSV (the default) or --format "
                    "jsonl, written as the inputs are read")
        ->check(CLI::IsMember({"path", "name", "input"}));
    AddViewOptions(summary, view_, "total");
    AddInputOptions(summary, inputs_);
  }

  int Run(CommandContext& context) override {
    // This has to come before the next check, which would otherwise refuse the one mode that
    // accepts jsonl.
    if (by_ == "input") return RunByInput(context);
    // The entry for jsonl in kSummaryFormats exists so that the option check accepts the name. Its
    // writer is null, so letting it through to WriterFor() below would call a null pointer.
    if (format_ == kJsonLinesFormatName) {
      throw UsageError("--format jsonl writes a row per input and call path; "
                       "it needs --by input");
    }
    const bool byName = by_ == "name";
    // The --format check knows kSummaryFormats alone, so these two names get this far. WriterFor()
    // would not find them in kNameSummaryFormats and would silently write the table instead.
    if (byName && (format_ == kHatchetFormatName || format_ == "thicket")) {
      throw UsageError("--format " + format_ +
                       " writes the call-path tree; it cannot be used with "
                       "--by name");
    }
    // A depth of 0 is the field's default and counts as not given, so an explicit --depth 0
    // passes.
    if (byName && view_.depth > 0) {
      throw UsageError(
          "--depth cannot be used with --by name: a name's row sums its "
          "paths at every depth");
    }
    const BlockSelection selection = selection_.selection();
    CallPathTable paths;
    // The false keeps a trailing "#N" in an argument from being taken as a block number.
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
    } else if (format_ == "thicket" && rows.empty()) {
      // This can be tested only after BuildSummary(), since --min-share and --depth may remove the
      // last row of a table that did hold paths.
      throw UsageError(
          "--format thicket: the selection holds no call path (the blocks "
          "list none, or --min-share or --depth leave none)");
    } else {
      WriterFor(kSummaryFormats, format_)(paths, rows, context.out());
    }
    return kExitSuccess;
  }

 private:
  // A row per input and path, streamed: nothing is merged, so --sort,
  // --depth and --min-share, which rank or cut the merged paths, do not
  // apply.
  int RunByInput(CommandContext& context) {
    const bool jsonl = format_ == kJsonLinesFormatName;
    // What passes is jsonl, csv or no --format at all. Even "table", the default of the other
    // modes, is refused when it is spelled out.
    if (!jsonl && !format_.empty() && format_ != "csv") {
      throw UsageError("--by input writes CSV (the default) or --format "
                       "jsonl, not --format " + format_);
    }
    // Values equal to the defaults, such as --min-share 0, cannot be told from absent ones and
    // pass; a --sort key of any kind is refused, as the field starts out empty.
    if (view_.depth > 0 || view_.minShare > 0.0 || !view_.sort.empty()) {
      throw UsageError(
          "--by input writes every path of every input as it is read; "
          "--sort, --depth and --min-share work on merged paths");
    }
    // The heading is written once, ahead of the loop over the inputs, so that the rows of many
    // files form a single CSV table.
    if (!jsonl) context.out() << InputRowsCsvHeading();
    StreamInputs(files_.all(), selection_.selection(), false,
                 context.Reading(inputs_),
                 context.ShowLoaded(), jsonl ? InputRowsJsonl : InputRowsCsv,
                 context.out());
    return kExitSuccess;
  }

  FileArguments files_;
  SelectionOptions selection_;
  // Stays empty when --format is not given. RunByInput() relies on telling that from an explicit
  // "table": the first means CSV there, the second is an error.
  std::string format_;
  // Empty when --by is not given; it then matches neither "input" nor "name", which leaves the
  // merge by path.
  std::string by_;
  ViewArguments view_;
  InputOptions inputs_;
};

}  // namespace

std::unique_ptr<Command> AddSummaryCommand(CLI::App& app) {
  return std::make_unique<SummaryCommand>(app);
}

}  // namespace kivreport
