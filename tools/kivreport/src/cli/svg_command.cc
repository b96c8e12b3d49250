// kivreport svg FILE -o OUT: an icicle chart of a block.
#include <memory>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/shared_options.h"
#include "model/call_paths.h"
#include "model/hidden_time.h"
#include "views/svg/icicle_svg.h"

namespace kivreport {
namespace {

// Draws one block of a report file as an SVG chart. Run() loads the chosen block, derives a second
// block from it with WithHiddenTime() and builds the call paths from that second one, so the
// chart's block and paths describe the same entries.
class SvgCommand final : public Command {
 public:
  explicit SvgCommand(CLI::App& app)
      : Command(app.add_subcommand("svg", "An icicle chart of a block")) {
    CLI::App& svg = subcommand();
    svg.add_option("FILE", file_, "Report file")->required();
    AddBlockOptions(svg, blocks_);
    svg.add_option("-o,--output", output_, "SVG file to write, - for stdout")
        ->required();
  }

  int Run(CommandContext& context) override {
    // Comes first so that a clash between output and input is refused before the report is loaded
    // or the output written.
    CommandContext::RefuseOutputAmongInputs(output_, {file_});
    const Block chosen = context.LoadBlock(file_, blocks_.choice());
    const Block block = WithHiddenTime(chosen);
    const CallPathTable paths(block);
    context.WriteOutput(
        output_, [&](std::ostream& out) { WriteIcicleSvg(block, paths, out); });
    return kExitSuccess;
  }

 private:
  std::string file_;
  BlockOptions blocks_;
  std::string output_;
};

}  // namespace

std::unique_ptr<Command> AddSvgCommand(CLI::App& app) {
  return std::make_unique<SvgCommand>(app);
}

}  // namespace kivreport
