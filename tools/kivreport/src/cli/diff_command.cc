// kivreport diff OLD NEW, or --before FILE... --after FILE...: per call path
// means side by side, and the regression gate of --fail-above.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/shared_options.h"
#include "read/input_set.h"
#include "views/diff/diff_view.h"
#include "views/diff/diff_writers.h"

namespace kivreport {
namespace {

// The first is the default.
constexpr Format<DiffWriter> kDiffFormats[] = {
    {"table", WriteDiffTable},
    {"json", WriteDiffJson},
    {"csv", WriteDiffCsv},
};

class DiffCommand final : public Command {
 public:
  explicit DiffCommand(CLI::App& app)
      : Command(app.add_subcommand(
            "diff", "Per call path means of two blocks or two sets of files")) {
    CLI::App& diff = subcommand();
    diff.add_option("OLD NEW", pair_,
                    "Two report files, each FILE or FILE#N for block N")
        ->expected(0, 2);
    CLI::Option* before = diff.add_option(
        "--before", before_, "The old set: report files, each FILE or FILE#N");
    CLI::Option* after = diff.add_option(
        "--after", after_, "The new set: report files, each FILE or FILE#N");
    before->needs(after);
    after->needs(before);
    AddSelectionOptions(diff, selection_);
    AddInputOptions(diff, inputs_);
    AddFormatOption(diff, format_, kDiffFormats);
    failOption_ =
        diff.add_option("--fail-above", failAbove_,
                        "Exit 1 when a path grew by more than PERCENT")
            ->check(kNotNegative);
    diff.add_option("--min-seconds", minSeconds_,
                    "With --fail-above: and by more than S seconds")
        ->check(kNotNegative)
        ->needs(failOption_);
  }

  // Returns kExitPathsGrew when the gate finds paths that grew.
  int Run(CommandContext& context) override {
    if (before_.empty() && pair_.size() != 2) {
      throw UsageError(
          "diff takes OLD NEW, or --before FILE... --after FILE...");
    }
    if (!before_.empty() && !pair_.empty()) {
      throw UsageError(
          "diff takes either OLD NEW or --before/--after, not both");
    }
    std::optional<GrowthLimit> limit;
    if (failOption_->count() > 0) limit = GrowthLimit{failAbove_, minSeconds_};
    const BlockSelection selection = selection_.selection();
    const std::vector<std::string> oldFiles =
        before_.empty() ? std::vector<std::string>{pair_[0]} : before_;
    const std::vector<std::string> newFiles =
        before_.empty() ? std::vector<std::string>{pair_[1]} : after_;

    // Each side reads its own files, but standard input only once.
    if (std::count(oldFiles.begin(), oldFiles.end(), "-") +
            std::count(newFiles.begin(), newFiles.end(), "-") >
        1) {
      throw UsageError("standard input ('-') can be read only once");
    }
    CallPathTable oldPaths;
    CallPathTable newPaths;
    AddInputs(oldFiles, selection, true, inputs_, context.ShowLoaded(),
              oldPaths);
    AddInputs(newFiles, selection, true, inputs_, context.ShowLoaded(),
              newPaths);
    DiffView view{oldPaths, newPaths, BuildDiff(oldPaths, newPaths), limit};
    const std::size_t grew = limit ? MarkGrowth(view.rows, *limit) : 0;
    WarnOfUncheckedPaths(view, context);
    WriterFor(kDiffFormats, format_)(view, context.out());
    if (grew == 0) return kExitSuccess;
    ListGrowth(view, grew, context);
    return kExitPathsGrew;
  }

 private:
  static void WarnOfUncheckedPaths(const DiffView& view,
                                   CommandContext& context) {
    if (!view.limit) return;
    std::size_t unchecked = 0;
    for (const DiffRow& row : view.rows) {
      if (row.unreadable && row.newPath >= 0) ++unchecked;
    }
    if (unchecked == 0) return;
    context.err() << "kivreport: warning: " << unchecked
                  << (unchecked == 1 ? " path was" : " paths were")
                  << " not checked: some of its values are unreadable\n";
  }

  static void ListGrowth(const DiffView& view, std::size_t grew,
                         CommandContext& context) {
    std::ostream& err = context.err();
    err << "kivreport: " << grew << (grew == 1 ? " path" : " paths")
        << " grew by more than " << CLI::detail::to_string(view.limit->percent)
        << "% and more than " << CLI::detail::to_string(view.limit->minSeconds)
        << " s:\n";
    for (const DiffRow& row : view.rows) {
      if (!row.grew) continue;
      err << "  " << view.newPaths.PathText(row.newPath, "/") << '\n';
    }
  }

  std::vector<std::string> pair_;
  std::vector<std::string> before_;
  std::vector<std::string> after_;
  SelectionOptions selection_;
  InputOptions inputs_;
  std::string format_;
  CLI::Option* failOption_ = nullptr;
  double failAbove_ = 0.0;
  double minSeconds_ = 0.0;
};

}  // namespace

std::unique_ptr<Command> AddDiffCommand(CLI::App& app) {
  return std::make_unique<DiffCommand>(app);
}

}  // namespace kivreport
