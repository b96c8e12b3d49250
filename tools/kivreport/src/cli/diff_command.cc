// kivreport diff OLD NEW, or --before FILE... --after FILE...: per call path
// means side by side, and the regression gate of --fail-above.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/shared_options.h"
#include "read/input_set.h"
#include "text/shown_text.h"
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

// Compares two sides of inputs per call path and, with --fail-above, turns the result into an exit
// status. The constructor binds the options to the fields, so Run() sees them filled once parsing
// is done. Run() settles which form was used, loads each side into its own table, builds the rows,
// marks growth, warns, writes the output and only then looks for a verdict. The static helpers
// read the finished view and write to stderr, so the stream of results holds nothing but the
// chosen format.
class DiffCommand final : public Command {
 public:
  // OLD and NEW are not marked required, since the --before/--after form leaves them out; Run()
  // checks the combination instead.
  explicit DiffCommand(CLI::App& app)
      : Command(app.add_subcommand(
            "diff", "Per call path means of two blocks or two sets of files")) {
    CLI::App& diff = subcommand();
    diff.add_option("OLD", old_, "Old report file, FILE or FILE#N for block N");
    diff.add_option("NEW", new_, "New report file, FILE or FILE#N for block N");
    CLI::Option* before = diff.add_option(
        "--before", before_, "The old set: report files, each FILE or FILE#N");
    CLI::Option* after = diff.add_option(
        "--after", after_, "The new set: report files, each FILE or FILE#N");
    // Each option needs the other, so after parsing both sets are given or neither is. Run()
    // relies on this when it tests before_ alone.
    before->needs(after);
    after->needs(before);
    AddSelectionOptions(diff, selection_);
    AddInputOptions(diff, inputs_);
    AddFormatOption(diff, format_, kDiffFormats);
    // The option itself is kept because its count tells whether it was given: --fail-above 0 is a
    // real limit, yet equals the initial value of failAbove_.
    failOption_ =
        diff.add_option("--fail-above", failAbove_,
                        "Exit 1 when a path grew for certain by more than "
                        "PERCENT (beyond what the clock's tick leaves open; "
                        "2 when the gate cannot tell: an input skipped or "
                        "cut short)")
            ->check(kNotNegative);
    diff.add_option("--min-seconds", minSeconds_,
                    "With --fail-above: and by more than S seconds")
        ->check(kNotNegative)
        ->needs(failOption_);
  }

  // Returns kExitPathsGrew when the gate finds paths that grew.
  int Run(CommandContext& context) override {
    // Both positionals must be there: "diff a.txt" fills old_ but leaves new_ empty and ends here.
    if (before_.empty() && (old_.empty() || new_.empty())) {
      throw UsageError(
          "diff takes OLD NEW, or --before FILE... --after FILE...");
    }
    // A single positional beside the sets is enough to refuse, as it would otherwise be ignored
    // without a word.
    if (!before_.empty() && !(old_.empty() && new_.empty())) {
      throw UsageError(
          "diff takes either OLD NEW or --before/--after, not both");
    }
    // An empty limit means no gate, and the code below tests it rather than the numbers.
    std::optional<GrowthLimit> limit;
    if (failOption_->count() > 0) limit = GrowthLimit{failAbove_, minSeconds_};
    const BlockSelection selection = selection_.selection();
    // OLD and NEW become sets of one file, so both forms share the rest of the method.
    const std::vector<std::string> oldFiles =
        before_.empty() ? std::vector<std::string>{old_} : before_;
    const std::vector<std::string> newFiles =
        before_.empty() ? std::vector<std::string>{new_} : after_;

    // Each side reads its own files, but standard input only once.
    if (std::count(oldFiles.begin(), oldFiles.end(), "-") +
            std::count(newFiles.begin(), newFiles.end(), "-") >
        1) {
      // The count spans both sides: "diff - -" gives 1 + 1 = 2 and is refused, while one "-" on
      // either side passes.
      throw UsageError("standard input ('-') can be read only once");
    }
    CallPathTable oldPaths;
    CallPathTable newPaths;
    // Both loads report to the same context, so skipped() covers the old and the new side when
    // WhyNoVerdict() asks for it.
    AddInputs(oldFiles, selection, true, context.Reading(inputs_),
              context.ShowLoaded(), oldPaths);
    AddInputs(newFiles, selection, true, context.Reading(inputs_),
              context.ShowLoaded(), newPaths);
    DiffView view{oldPaths, newPaths, BuildDiff(oldPaths, newPaths), limit};
    // Growth is marked before the warnings, the writer and ListGrowth() go through the rows.
    // Without a limit the count stays 0 and is not used.
    const std::size_t grew = limit ? MarkGrowth(view.rows, *limit) : 0;
    WarnOfUncheckedPaths(view, context);
    WarnOfPossibleGrowth(view, context);
    // The diff is written before the verdict, so a failing gate still leaves the full output to
    // look at.
    WriterFor(kDiffFormats, format_)(view, context.out());
    if (!limit) return kExitSuccess;
    // This comes before the test of grew: with an input skipped or cut short the status is 2 even
    // if growth was found, and the grown paths are not listed on stderr.
    if (const std::optional<Failure> why = WhyNoVerdict(view, context)) {
      return ExitStatusOf(*why);
    }
    if (grew == 0) return kExitSuccess;
    ListGrowth(view, grew, context);
    return kExitPathsGrew;
  }

 private:
  // Two separate reasons keep a path out of the gate, each with its own warning: values that
  // cannot be read, and old times that nothing bounds.
  static void WarnOfUncheckedPaths(const DiffView& view,
                                   CommandContext& context) {
    if (!view.limit) return;
    std::size_t unchecked = 0;
    for (const DiffRow& row : view.rows) {
      // A negative newPath stands for no entry in the new table, so such a row has nothing whose
      // growth could be checked.
      if (row.unreadable && row.newPath >= 0) ++unchecked;
    }
    if (unchecked > 0) {
      context.err() << "kivreport: warning: " << unchecked
                    << (unchecked == 1 ? " path was" : " paths were")
                    << " not checked: some of its values are unreadable\n";
    }
    std::vector<std::int32_t> unbounded;
    for (const DiffRow& row : view.rows) {
      // Unreadable rows were counted above; leaving them out here keeps a path from being reported
      // twice.
      if (!row.unreadable && UnboundedInOld(row)) {
        unbounded.push_back(row.newPath);
      }
    }
    if (unbounded.empty()) return;
    context.err() << "kivreport: warning: " << unbounded.size()
                  << (unbounded.size() == 1 ? " path was" : " paths were")
                  << " not checked: the old inputs may have held it as "
                     "timers of 1 ms or less at the top or under a "
                     "placeholder, where nothing bounds their time:\n";
    for (const std::int32_t path : unbounded) {
      context.err() << "  " << ShownText(view.newPaths.PathText(path, "/"))
                    << '\n';
    }
  }

  // Under the gate: the paths whose ranges leave growth beyond the limit
  // possible but not certain, named so that a reader can time them more
  // closely; they do not fail the gate. Hidden time is left out: its timers
  // may always have taken next to nothing, so it could always have grown.
  static void WarnOfPossibleGrowth(const DiffView& view,
                                   CommandContext& context) {
    if (!view.limit) return;
    std::vector<std::int32_t> possible;
    for (const DiffRow& row : view.rows) {
      if (!row.mayHaveGrown) continue;
      // newPath is used as an index without a test for a negative value, so mayHaveGrown must be
      // set only on rows that have a new path.
      const CallPath& path =
          view.newPaths.paths()[static_cast<std::size_t>(row.newPath)];
      if (path.kind != EntryKind::kHidden) possible.push_back(row.newPath);
    }
    if (possible.empty()) return;
    std::ostream& err = context.err();
    err << "kivreport: warning: " << possible.size()
        << (possible.size() == 1 ? " path" : " paths")
        << " may have grown by more than "
        << CLI::detail::to_string(view.limit->percent) << "% and more than "
        << CLI::detail::to_string(view.limit->minSeconds)
        << " s, but not for certain: the ranges of the figures leave it "
           "open (the tick of the clock, timers of 1 ms or less, a running "
           "timer, or a reading the file leaves open; see the ranges in "
           "JSON):\n";
    // With 7 possible paths, 5 are named and the line below says "and 2 more"; with exactly 5 that
    // line is left out.
    for (std::size_t i = 0; i < possible.size() && i < kNamedAtMost; ++i) {
      err << "  " << view.newPaths.PathText(possible[i], "/") << '\n';
    }
    if (possible.size() > kNamedAtMost) {
      err << "  and " << possible.size() - kNamedAtMost << " more\n";
    }
  }

  // How many paths a warning of possible growth names.
  static constexpr std::size_t kNamedAtMost = 5;

  // Under the gate: why the diff gives no verdict, said on stderr. Without
  // the files --skip-bad left out, or with blocks that end early, growth
  // cannot be told from what the inputs lack.
  static std::optional<Failure> WhyNoVerdict(const DiffView& view,
                                             CommandContext& context) {
    // All reasons are printed, not just the first, so one run shows every input that stands in the
    // way.
    std::ostream& err = context.err();
    std::optional<Failure> why;
    if (context.skipped() > 0) {
      err << "kivreport: error: no verdict: " << context.skipped()
          << (context.skipped() == 1 ? " file was" : " files were")
          << " skipped, so the gate cannot compare what they held\n";
      why = Failure::kFilesSkipped;
    }
    // The list holds pointers because an initializer list of the tables themselves would copy
    // both.
    for (const CallPathTable* side : {&view.oldPaths, &view.newPaths}) {
      for (const InputInfo& input : side->inputs()) {
        if (!input.cutShort) continue;
        err << "kivreport: error: no verdict: " << ShownText(input.file) << '#'
            << input.block
            << " is cut short, so the gate cannot tell growth from what "
               "the block lacks\n";
        // A skipped file found earlier stays the reason returned. ExitStatusOf() maps both reasons
        // to kExitTrouble.
        if (!why) why = Failure::kInputCutShort;
      }
    }
    return why;
  }

  // Dereferences view.limit without a test, so it may be called only under the gate; Run() has
  // returned by then when there is no limit.
  static void ListGrowth(const DiffView& view, std::size_t grew,
                         CommandContext& context) {
    std::ostream& err = context.err();
    err << "kivreport: " << grew << (grew == 1 ? " path" : " paths")
        << " grew by more than " << CLI::detail::to_string(view.limit->percent)
        << "% and more than " << CLI::detail::to_string(view.limit->minSeconds)
        << " s:\n";
    for (const DiffRow& row : view.rows) {
      if (!row.grew) continue;
      err << "  " << ShownText(view.newPaths.PathText(row.newPath, "/"))
          << '\n';
    }
  }

  // Empty old_ and new_ mean that the set form is in use, or that an argument is lacking.
  std::string old_;
  std::string new_;
  std::vector<std::string> before_;
  std::vector<std::string> after_;
  SelectionOptions selection_;
  InputOptions inputs_;
  std::string format_;
  // Owned by the CLI::App, which must outlive this command's use of it; RunCommandLine() declares
  // the app before the commands.
  CLI::Option* failOption_ = nullptr;
  double failAbove_ = 0.0;
  double minSeconds_ = 0.0;
};

}  // namespace

// The options refer to fields of the command, so it lives on the heap, where its address stays the
// same while the caller's vector grows.
std::unique_ptr<Command> AddDiffCommand(CLI::App& app) {
  return std::make_unique<DiffCommand>(app);
}

}  // namespace kivreport
