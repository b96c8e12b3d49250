// Argument parsing with CLI11 and the dispatch to the commands.
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "block_list.h"
#include "block_view.h"
#include "call_paths.h"
#include "diff_table.h"
#include "hidden_time.h"
#include "html_page.h"
#include "input_set.h"
#include "report_loader.h"
#include "show_formats.h"
#include "summary_table.h"
#include "svg_icicle.h"
#include "view_options.h"

namespace kivreport {
namespace {

// Parses the command line with CLI11, runs one subcommand and turns its outcome into an exit
// status. Parsing only fills variables and stores an action; the action then calls a Runner
// method, which loads reports, builds the view and writes results to one stream and messages to
// the other. Failures travel as exceptions up to RunCommandLine(), which maps them to statuses.
// The status also depends on whether --fail-above was among the arguments and on how many files
// the Runner counted as skipped.
struct BlockOptions {
  std::size_t block = 0;
  bool last = false;
  BlockChoice choice() const {
    // 0 stands for no --block given, which the option's check makes unambiguous since it refuses a
    // typed 0.
    return block == 0 ? BlockChoice{} : BlockChoice{block};
  }
};

// A whole number of 1 or more, with a message that names what was given
// (CLI11's own check prints a range that reads as if it allowed 0).
const CLI::Validator kCountFromOne(
    [](std::string& text) {
      std::size_t used = 0;
      unsigned long long value = 0;
      try {
        // std::stoull throws when there are no digits or the number is too large; both become used
        // 0, which cannot match the size of a non-empty text.
        value = std::stoull(text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // The first character must be a digit because std::stoull would also take " 5", "+5" and
      // "-5", the last wrapped to a huge unsigned value.
      if (text.empty() || used != text.size() || value == 0 ||
          !std::isdigit(static_cast<unsigned char>(text[0]))) {
        return "expected a whole number from 1, not '" + text + "'";
      }
      return std::string();
    },
    "N");

void AddBlockOptions(CLI::App& command, BlockOptions& options) {
  CLI::Option* block =
      command
          .add_option("--block", options.block,
                      "Block to use, counting from 1 (default: the last)")
          ->check(kCountFromOne);
  // CLI11 refuses the two options together, so with --last the block field is still 0 and choice()
  // needs no look at last.
  command.add_flag("--last", options.last, "Use the last block (the default)")
      ->excludes(block);
}

// --block N|all of the commands that merge inputs.
struct SelectionOptions {
  std::string block;
  bool last = false;
  BlockSelection selection() const {
    return block.empty() ? BlockSelection{} : ParseBlockSelection(block);
  }
};

void AddSelectionOptions(CLI::App& command, SelectionOptions& options) {
  // Carries no check here: the text is judged by ParseBlockSelection() when selection() is called,
  // which happens in the action, after parsing.
  CLI::Option* block = command.add_option(
      "--block", options.block,
      "Block of each file, counting from 1, or 'all' (default: the last)");
  command.add_flag("--last", options.last, "Use the last block (the default)")
      ->excludes(block);
}

// --jobs and --skip-bad of the commands that read many files.
void AddInputOptions(CLI::App& command, InputOptions& options) {
  command
      .add_option("--jobs", options.jobs,
                  "Files read at once (default: one per core); the output "
                  "is the same for any number")
      ->check(kCountFromOne);
  command.add_flag("--skip-bad", options.skipBad,
                   "Read the other files when one cannot be read as a "
                   "report; list the skipped ones and exit 1");
}

// Holds the view options as typed until the command supplies its own default order. An empty sort
// and a depth of 0 mean that the option was not given.
struct ViewArguments {
  std::string sort;
  double minShare = 0.0;
  std::int32_t depth = 0;
  ViewOptions options(SortKey defaultKey) const {
    ViewOptions view;
    // The dereference is sound only while each name in the --sort check of AddViewOptions() is one
    // that ParseSortKey() knows.
    view.sort = sort.empty() ? defaultKey : *ParseSortKey(sort);
    view.minSharePercent = minShare;
    view.depth = depth;
    return view;
  }
};

// Here defaultKey is mere help text. The order really used is the SortKey handed to
// ViewArguments::options(), so a command has to keep the two in agreement.
void AddViewOptions(CLI::App& command, ViewArguments& view,
                    const char* defaultKey) {
  command
      .add_option("--sort", view.sort,
                  std::string("total, self, count, mean, max, name or tree "
                              "(default: ") +
                      defaultKey + ")")
      ->check(CLI::IsMember(
          {"total", "self", "count", "mean", "max", "name", "tree"}));
  command
      .add_option("--min-share", view.minShare,
                  "Leave out what takes less than PERCENT of the whole")
      ->check(CLI::Range(0.0, 100.0));
  command
      .add_option("--depth", view.depth,
                  "Leave out what lies deeper than N levels")
      ->check(kCountFromOne);
}

// A number of 0 or more, with a message that names what was given.
const CLI::Validator kNotNegative(
    [](std::string& text) {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      // The end pointer must have reached the terminator, so "5%" fails. NaN fails the negated
      // comparison, and an overflow to infinity fails std::isfinite.
      if (text.empty() || *end != '\0' || !(value >= 0.0) ||
          !std::isfinite(value)) {
        return "expected a number of 0 or more, not '" + text + "'";
      }
      return std::string();
    },
    "NUMBER");

// Whether the arguments ask for the regression gate, known before they are
// parsed so that even a parse error gets the gate's status.
bool AsksForGate(int argc, const char* const* argv) {
  // Both spellings count, "--fail-above 5" and "--fail-above=5"; the latter is recognised by its
  // first 13 characters, equals sign included. substr() shortens itself for shorter arguments, so
  // no length test is needed.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--fail-above" ||
        argument.substr(0, 13) == "--fail-above=") {
      return true;
    }
  }
  return false;
}

// Carries out the subcommands on the two streams it is given, which must outlive it. CLI11 writes
// --jobs and --skip-bad straight into inputs, and skipped_ adds up over the AddInputs() calls of a
// run, so a diff counts both of its sets.
class Runner {
 public:
  Runner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  ReportFile Load(const std::string& path) {
    Warnings warnings;
    ReportFile file = LoadReportFile(path, warnings);
    for (const Diagnostic& warning : warnings) {
      err_ << "kivreport: warning: " << FormatDiagnostic(warning) << '\n';
    }
    return file;
  }

  // The blocks that can be read are listed even when the file stops being a
  // report further on.
  void List(const std::string& path) {
    Warnings warnings;
    // With kKeepReadable a broken file comes back with its readable blocks and the failure in
    // file.error, which leaves the choice of when to report it to this method.
    ReportFile file =
        LoadReportFile(path, warnings, PartialFile::kKeepReadable);
    for (const Diagnostic& warning : warnings) {
      err_ << "kivreport: warning: " << FormatDiagnostic(warning) << '\n';
    }
    if (!file.blocks.empty()) WriteBlockList(file, out_);
    // Thrown only after the list is written, so the user gets the readable blocks and the run
    // still ends with the status for a bad report.
    if (file.error) throw ParseError(std::move(*file.error));
  }

  void Show(const std::string& path, const BlockOptions& options,
            const std::string& format, const ViewOptions& view) {
    const ReportFile file = Load(path);
    // Hidden time is added before any trimming or sorting, so ArrangeBlock() works on the
    // completed block.
    Block block = WithHiddenTime(SelectBlock(file, options.choice()));
    // The file's order untrimmed needs no second copy of a large block.
    if (view.sort != SortKey::kTree || view.depth > 0 ||
        view.minSharePercent > 0.0) {
      block = ArrangeBlock(block, view);
    }
    if (format == "json") {
      WriteJson(block, out_);
    } else if (format == "csv") {
      // The path table is built from the arranged block, so its paths belong to the same entries
      // that the writer walks.
      WriteCsv(block, CallPathTable(block), out_);
    } else if (format == "folded") {
      WriteFolded(CallPathTable(block), out_);
    } else {
      // Takes "tree" as well as the empty format of a run without --format; other names were
      // refused during parsing.
      WriteTree(block, out_);
    }
  }

  void Summary(const std::vector<std::string>& files,
               const BlockSelection& selection, const std::string& format,
               const ViewOptions& view) {
    CallPathTable paths;
    AddInputs(files, selection, false, inputs, Loaded(), paths);
    const std::vector<SummaryRow> rows = BuildSummary(paths, view);
    if (format == "json") {
      WriteSummaryJson(paths, rows, out_);
    } else if (format == "csv") {
      WriteSummaryCsv(paths, rows, out_);
    } else {
      WriteSummaryTable(paths, rows, out_);
    }
  }

  // The page of the same rows that `summary --format json` writes for the
  // same files and options, with that JSON embedded.
  void Html(const std::vector<std::string>& files,
            const BlockSelection& selection, const ViewOptions& view,
            const std::string& output) {
    CallPathTable paths;
    AddInputs(files, selection, false, inputs, Loaded(), paths);
    // The JSON is completed in memory before the output is opened, so a failure while reading or
    // merging leaves an existing page untouched instead of truncated.
    std::ostringstream json;
    WriteSummaryJson(paths, BuildSummary(paths, view), json);
    if (output == "-") {
      WriteHtmlPage(json.str(), out_);
      return;
    }
    std::ofstream page(output, std::ios::binary | std::ios::trunc);
    if (page) WriteHtmlPage(json.str(), page);
    // Covers a failed open, a failed write and, through the explicit flush, data still sitting in
    // the buffer. Left to the destructor, that last error would go unnoticed.
    if (!page || !page.flush()) throw UsageError(output + ": cannot write");
  }

  // Returns the exit status: with a limit, whether paths grew beyond it.
  int Diff(const std::vector<std::string>& oldFiles,
           const std::vector<std::string>& newFiles,
           const BlockSelection& selection, const std::string& format,
           const std::optional<GrowthLimit>& limit) {
    CallPathTable oldPaths;
    CallPathTable newPaths;
    AddInputs(oldFiles, selection, true, inputs, Loaded(), oldPaths);
    AddInputs(newFiles, selection, true, inputs, Loaded(), newPaths);
    std::vector<DiffRow> rows = BuildDiff(oldPaths, newPaths);
    // MarkGrowth() sets row.grew on the rows and returns their number. Without a limit the count
    // stays 0, which is why the code after the early return below may dereference limit.
    const std::size_t grew = limit ? MarkGrowth(rows, *limit) : 0;
    std::size_t unchecked = 0;
    for (const DiffRow& row : rows) {
      // Only rows with a path in the new set are counted. Of two unreadable rows with newPath 4
      // and -1, for instance, just the first adds to unchecked.
      if (limit && row.unreadable && row.newPath >= 0) ++unchecked;
    }
    if (unchecked > 0) {
      err_ << "kivreport: warning: " << unchecked
           << (unchecked == 1 ? " path was" : " paths were")
           << " not checked: some of its values are unreadable\n";
    }
    // The rows are written whether or not paths grew; the verdict goes to the message stream, so
    // JSON and CSV output stays parseable.
    if (format == "json") {
      WriteDiffJson(oldPaths, newPaths, rows, limit, out_);
    } else if (format == "csv") {
      WriteDiffCsv(oldPaths, newPaths, rows, out_);
    } else {
      WriteDiffTable(oldPaths, newPaths, rows, out_);
    }
    if (grew == 0) return kExitSuccess;
    err_ << "kivreport: " << grew << (grew == 1 ? " path" : " paths")
         << " grew by more than " << CLI::detail::to_string(limit->percent)
         << "% and more than " << CLI::detail::to_string(limit->minSeconds)
         << " s:\n";
    for (const DiffRow& row : rows) {
      if (!row.grew) continue;
      err_ << "  " << newPaths.PathText(row.newPath, "/") << '\n';
    }
    // The value 1 is shared with usage errors. It is unambiguous here because growth requires
    // --fail-above, and RunCommandLine() then gives 2 for its failures.
    return kExitUsage;
  }

  void Svg(const std::string& path, const BlockOptions& options,
           const std::string& output) {
    const ReportFile file = Load(path);
    const Block block = WithHiddenTime(SelectBlock(file, options.choice()));
    const CallPathTable paths(block);
    if (output == "-") {
      WriteIcicleSvg(block, paths, out_);
      return;
    }
    // The block is loaded and its paths are built by now, so an unreadable report does not cost
    // the user an existing file at this path.
    std::ofstream svg(output, std::ios::binary | std::ios::trunc);
    if (svg) WriteIcicleSvg(block, paths, svg);
    if (!svg || !svg.flush()) throw UsageError(output + ": cannot write");
  }

 private:
  // The returned function keeps a pointer to this Runner and must not outlive it. Each call prints
  // the file's warnings first and then, if it failed, the reason it was skipped.
  std::function<void(const LoadedFile&)> Loaded() {
    return [this](const LoadedFile& file) {
      for (const Diagnostic& warning : file.warnings) {
        err_ << "kivreport: warning: " << FormatDiagnostic(warning) << '\n';
      }
      if (file.error) {
        ++skipped_;
        err_ << "kivreport: skipped: " << FormatDiagnostic(*file.error)
             << '\n';
      }
    };
  }

 public:
  InputOptions inputs;
  // Files that --skip-bad skipped.
  std::size_t skipped_ = 0;

 private:

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                   std::ostream& err) {
  // With --fail-above, status 1 means only that paths grew, so every
  // failure gives 2.
  const bool gate = AsksForGate(argc, argv);
  try {
    CLI::App app{
        "kivreport: list, show, summarise, compare and draw KivTiming "
        "report files.",
        "kivreport"};
    // Exactly one subcommand must be given. That lets the subcommands share the variables below
    // without mixing their values, and it guarantees that action is set once parsing succeeds.
    app.require_subcommand(1);
    Runner runner(out, err);
    std::function<int()> action;
    std::string file, format, output;
    std::vector<std::string> files, pair, before, after;
    BlockOptions blocks;
    SelectionOptions selection;
    ViewArguments view;
    double failAbove = 0.0, minSeconds = 0.0;

    CLI::App* list = app.add_subcommand("list", "One row per report block");
    list->add_option("FILE", file, "Report file")->required();
    // The callback runs inside app.parse() and merely stores the work, so no report is read before
    // the whole command line has been accepted. The lambdas hold references to locals of this
    // function, which live until the action has returned.
    list->callback([&] {
      action = [&] {
        runner.List(file);
        return kExitSuccess;
      };
    });

    CLI::App* show = app.add_subcommand("show", "A block's tree");
    show->add_option("FILE", file, "Report file")->required();
    AddBlockOptions(*show, blocks);
    show->add_option("--format", format, "tree (default), json, csv or folded")
        ->check(CLI::IsMember({"tree", "json", "csv", "folded"}));
    AddViewOptions(*show, view, "tree");
    show->callback([&] {
      action = [&] {
        runner.Show(file, blocks, format, view.options(SortKey::kTree));
        return kExitSuccess;
      };
    });

    CLI::App* summary = app.add_subcommand(
        "summary", "Entries merged by call path, over one or more files");
    summary->add_option("FILE", files, "Report files")->required();
    AddSelectionOptions(*summary, selection);
    summary->add_option("--format", format, "table (default), json or csv")
        ->check(CLI::IsMember({"table", "json", "csv"}));
    AddViewOptions(*summary, view, "total");
    AddInputOptions(*summary, runner.inputs);
    summary->callback([&] {
      action = [&] {
        runner.Summary(files, selection.selection(), format,
                       view.options(SortKey::kTotal));
        return kExitSuccess;
      };
    });

    CLI::App* diff = app.add_subcommand(
        "diff", "Per call path means of two blocks or two sets of files");
    diff->add_option("OLD NEW", pair,
                     "Two report files, each FILE or FILE#N for block N")
        ->expected(0, 2);
    CLI::Option* beforeOption = diff->add_option(
        "--before", before, "The old set: report files, each FILE or FILE#N");
    CLI::Option* afterOption = diff->add_option(
        "--after", after, "The new set: report files, each FILE or FILE#N");
    // Each option needs the other, so the action can test before alone to tell which form was
    // used.
    beforeOption->needs(afterOption);
    afterOption->needs(beforeOption);
    AddSelectionOptions(*diff, selection);
    AddInputOptions(*diff, runner.inputs);
    diff->add_option("--format", format, "table (default), json or csv")
        ->check(CLI::IsMember({"table", "json", "csv"}));
    CLI::Option* failOption =
        diff->add_option("--fail-above", failAbove,
                         "Exit 1 when a path grew by more than PERCENT")
            ->check(kNotNegative);
    diff->add_option("--min-seconds", minSeconds,
                     "With --fail-above: and by more than S seconds")
        ->check(kNotNegative)
        ->needs(failOption);
    diff->callback([&] {
      action = [&] {
        if (before.empty() && pair.size() != 2) {
          throw UsageError(
              "diff takes OLD NEW, or --before FILE... --after FILE...");
        }
        if (!before.empty() && !pair.empty()) {
          throw UsageError(
              "diff takes either OLD NEW or --before/--after, "
              "not both");
        }
        std::optional<GrowthLimit> limit;
        // Counts uses of the option instead of testing its value, since "--fail-above 0" is a
        // valid limit that fails on growth above 0 percent, while failAbove is also 0 when the
        // option is absent.
        if (failOption->count() > 0) {
          limit = GrowthLimit{failAbove, minSeconds};
        }
        // The single OLD and NEW files become sets of one, so both forms take the same path
        // through Diff().
        return before.empty()
                   ? runner.Diff({pair[0]}, {pair[1]}, selection.selection(),
                                 format, limit)
                   : runner.Diff(before, after, selection.selection(), format,
                                 limit);
      };
    });

    CLI::App* svg = app.add_subcommand("svg", "An icicle chart of a block");
    svg->add_option("FILE", file, "Report file")->required();
    AddBlockOptions(*svg, blocks);
    svg->add_option("-o,--output", output, "SVG file to write, - for stdout")
        ->required();
    svg->callback([&] {
      action = [&] {
        runner.Svg(file, blocks, output);
        return kExitSuccess;
      };
    });

    CLI::App* html = app.add_subcommand(
        "html", "One page with a zoomable chart, search and table");
    html->add_option("FILE", files, "Report files")->required();
    AddSelectionOptions(*html, selection);
    AddViewOptions(*html, view, "total");
    AddInputOptions(*html, runner.inputs);
    html->add_option("-o,--output", output, "HTML file to write, - for stdout")
        ->required();
    html->callback([&] {
      action = [&] {
        runner.Html(files, selection.selection(),
                    view.options(SortKey::kTotal), output);
        return kExitSuccess;
      };
    });

    try {
      app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
      // CLI11 also reports --help by throwing; app.exit() then prints the help and returns 0. Its
      // codes for real errors are replaced by this tool's own statuses.
      const int status = app.exit(e, out, err);
      if (status == 0) return kExitSuccess;
      return gate ? kExitNotAReport : kExitUsage;
    }
    int status = action();
    // A full disk or a closed pipe: the output is not all there.
    errno = 0;
    if (!out.flush()) {
      err << "kivreport: error: cannot write the output"
          << (errno != 0 ? std::string(": ") + std::strerror(errno) : "")
          << '\n';
      return gate ? kExitNotAReport : kExitUsage;
    }
    // Skipped files only replace a success. If a diff already returned 1 for growth, that result
    // stands; with --fail-above and no growth, one skipped file gives 2.
    if (status == kExitSuccess && runner.skipped_ > 0) {
      err << "kivreport: " << runner.skipped_
          << (runner.skipped_ == 1 ? " file was" : " files were")
          << " skipped\n";
      status = gate ? kExitNotAReport : kExitUsage;
    }
    return status;
  } catch (const ParseError& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return kExitNotAReport;
  } catch (const UsageError& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return gate ? kExitNotAReport : kExitUsage;
  } catch (const std::bad_alloc&) {
    err << "kivreport: error: out of memory\n";
    return gate ? kExitNotAReport : kExitUsage;
  } catch (const std::exception& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return gate ? kExitNotAReport : kExitUsage;
  }
}

}  // namespace kivreport
