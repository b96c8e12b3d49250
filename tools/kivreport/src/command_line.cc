// Argument parsing with CLI11 and the dispatch to the commands.
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "block_list.h"
#include "call_paths.h"
#include "diff_table.h"
#include "html_page.h"
#include "page_data.h"
#include "report_loader.h"
#include "show_formats.h"
#include "summary_table.h"
#include "svg_icicle.h"

namespace kivreport {
namespace {

struct BlockOptions {
  std::size_t block = 0;
  bool last = false;
  BlockChoice choice() const {
    return block == 0 ? BlockChoice{} : BlockChoice{block};
  }
};

void AddBlockOptions(CLI::App& command, BlockOptions& options) {
  CLI::Option* block =
      command
          .add_option("--block", options.block,
                      "Block to use, counting from 1 (default: the last)")
          ->check(CLI::PositiveNumber);
  command.add_flag("--last", options.last, "Use the last block (the default)")
      ->excludes(block);
}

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

  void List(const std::string& path) { WriteBlockList(Load(path), out_); }

  void Show(const std::string& path, const BlockOptions& options,
            const std::string& format) {
    const ReportFile file = Load(path);
    const Block& block = SelectBlock(file, options.choice());
    if (format == "json") {
      WriteJson(block, out_);
    } else if (format == "tree") {
      WriteTree(block, out_);
    } else {
      const CallPathTable paths(block);
      if (format == "csv") {
        WriteCsv(block, paths, out_);
      } else {
        WriteFolded(paths, out_);
      }
    }
  }

  void Summary(const std::string& path, const BlockOptions& options,
               const std::string& format) {
    const ReportFile file = Load(path);
    const Block& block = SelectBlock(file, options.choice());
    if (format == "json") {
      const std::size_t index =
          options.block == 0 ? file.blocks.size() : options.block;
      WritePageData({{file.path, index, &block}}, out_);
      return;
    }
    const CallPathTable paths(block);
    WriteSummaryTable(paths, BuildSummary(paths), out_);
  }

  // The page of the blocks `blocks` ("all", a 1-based number, or empty for
  // the last) of every file, merged.
  void Html(const std::vector<std::string>& paths, const std::string& blocks,
            const std::string& output) {
    std::vector<ReportFile> files;
    files.reserve(paths.size());
    std::vector<SummaryInput> inputs;
    for (const std::string& path : paths) {
      files.push_back(Load(path));
      const ReportFile& file = files.back();
      if (blocks == "all") {
        for (std::size_t b = 0; b < file.blocks.size(); ++b) {
          inputs.push_back({file.path, b + 1, &file.blocks[b]});
        }
        continue;
      }
      const BlockChoice choice =
          blocks.empty() ? BlockChoice{} : BlockChoice{std::stoul(blocks)};
      const Block& block = SelectBlock(file, choice);
      const std::size_t index = blocks.empty() ? file.blocks.size()
                                               : std::stoul(blocks);
      inputs.push_back({file.path, index, &block});
    }
    std::ostringstream json;
    WritePageData(inputs, json);
    if (output == "-") {
      WriteHtmlPage(json.str(), out_);
      return;
    }
    std::ofstream page(output, std::ios::binary | std::ios::trunc);
    if (page) WriteHtmlPage(json.str(), page);
    if (!page || !page.flush()) throw UsageError(output + ": cannot write");
  }

  void Diff(const std::string& oldArgument, const std::string& newArgument) {
    const BlockReference oldReference = ParseBlockReference(oldArgument);
    const BlockReference newReference = ParseBlockReference(newArgument);
    const ReportFile oldFile = Load(oldReference.path);
    const ReportFile newFile = Load(newReference.path);
    const CallPathTable oldPaths(SelectBlock(oldFile, oldReference.choice));
    const CallPathTable newPaths(SelectBlock(newFile, newReference.choice));
    WriteDiffTable(oldPaths, newPaths, BuildDiff(oldPaths, newPaths), out_);
  }

  void Svg(const std::string& path, const BlockOptions& options,
           const std::string& output) {
    const ReportFile file = Load(path);
    const Block& block = SelectBlock(file, options.choice());
    const CallPathTable paths(block);
    if (output == "-") {
      WriteIcicleSvg(block, paths, out_);
      return;
    }
    std::ofstream svg(output, std::ios::binary | std::ios::trunc);
    if (svg) WriteIcicleSvg(block, paths, svg);
    if (!svg || !svg.flush()) throw UsageError(output + ": cannot write");
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                   std::ostream& err) {
  try {
    CLI::App app{
        "kivreport: list, show, summarise, compare and draw KivTiming "
        "report files.",
        "kivreport"};
    app.require_subcommand(1);
    Runner runner(out, err);
    std::function<void()> action;
    std::string file, oldFile, newFile, format = "tree", output, blockText;
    std::string summaryFormat = "text";
    std::vector<std::string> files;
    BlockOptions blocks;

    CLI::App* list = app.add_subcommand("list", "One row per report block");
    list->add_option("FILE", file, "Report file")->required();
    list->callback([&] { action = [&] { runner.List(file); }; });

    CLI::App* show = app.add_subcommand("show", "A block's tree");
    show->add_option("FILE", file, "Report file")->required();
    AddBlockOptions(*show, blocks);
    show->add_option("--format", format, "tree (default), json, csv or folded")
        ->check(CLI::IsMember({"tree", "json", "csv", "folded"}));
    show->callback(
        [&] { action = [&] { runner.Show(file, blocks, format); }; });

    CLI::App* summary =
        app.add_subcommand("summary", "Entries merged by call path");
    summary->add_option("FILE", file, "Report file")->required();
    AddBlockOptions(*summary, blocks);
    summary->add_option("--format", summaryFormat, "text (default) or json")
        ->check(CLI::IsMember({"text", "json"}));
    summary->callback([&] {
      action = [&] { runner.Summary(file, blocks, summaryFormat); };
    });

    CLI::App* diff =
        app.add_subcommand("diff", "Per call path totals of two blocks");
    diff->add_option("OLD", oldFile, "Report file, or FILE#N for block N")
        ->required();
    diff->add_option("NEW", newFile, "Report file, or FILE#N for block N")
        ->required();
    diff->callback([&] { action = [&] { runner.Diff(oldFile, newFile); }; });

    CLI::App* svg = app.add_subcommand("svg", "An icicle chart of a block");
    svg->add_option("FILE", file, "Report file")->required();
    AddBlockOptions(*svg, blocks);
    svg->add_option("-o,--output", output, "SVG file to write, - for stdout")
        ->required();
    svg->callback([&] { action = [&] { runner.Svg(file, blocks, output); }; });

    CLI::App* html = app.add_subcommand(
        "html", "One page with a zoomable chart, search and table");
    html->add_option("FILE", files, "Report files")->required();
    html->add_option("--block", blockText,
                     "Block of each file, counting from 1, or all "
                     "(default: the last)")
        ->check(CLI::PositiveNumber | CLI::IsMember({"all"}));
    html->add_option("-o,--output", output, "HTML file to write, - for stdout")
        ->required();
    html->callback(
        [&] { action = [&] { runner.Html(files, blockText, output); }; });

    try {
      app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
      return app.exit(e, out, err) == 0 ? kExitSuccess : kExitUsage;
    }
    action();
    return kExitSuccess;
  } catch (const ParseError& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return kExitNotAReport;
  } catch (const UsageError& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    err << "kivreport: error: out of memory\n";
    return kExitUsage;
  } catch (const std::exception& e) {
    err << "kivreport: error: " << e.what() << '\n';
    return kExitUsage;
  }
}

}  // namespace kivreport
