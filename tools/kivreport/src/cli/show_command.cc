// kivreport show FILE: a block's tree, in one of the show formats.
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/hatchet_export.h"
#include "cli/shared_options.h"
#include "views/show/show_view.h"
#include "views/show/show_writers.h"

namespace kivreport {
namespace {

// The first is the default.
constexpr Format<ShowWriter> kShowFormats[] = {
    {"tree", WriteTree},
    {"json", WriteJson},
    {"csv", WriteCsv},
    {"folded", WriteFolded},
    {kHatchetFormatName, WriteHatchet},
};

// CLI11 writes the parsed arguments into the private fields that the constructor binds, so Run()
// can read them only once parsing is done.
class ShowCommand final : public Command {
 public:
  explicit ShowCommand(CLI::App& app)
      : Command(app.add_subcommand("show", "A block's tree")) {
    CLI::App& show = subcommand();
    show.add_option("FILE", file_, "Report file")->required();
    AddBlockOptions(show, blocks_);
    AddFormatOption(show, format_, kShowFormats);
    AddViewOptions(show, view_, "tree");
  }

  int Run(CommandContext& context) override {
    const Block chosen = context.LoadBlock(file_, blocks_.choice());
    const Block block = ShowBlock(chosen, view_.options(SortKey::kTree));
    // Hatchet and folded output are handled apart from the table: the first needs the whole
    // context, the second returns the call paths it had to leave out. Their entries in
    // kShowFormats still matter, because --format is checked against those names and the help is
    // built from them.
    if (format_ == kHatchetFormatName) {
      WriteHatchetExport(ShowHatchetTree(block), context);
    } else if (format_ == "folded") {
      const std::vector<std::string> leftOut =
          WriteFoldedStacks(block, context.out());
      if (!leftOut.empty()) {
        context.err() << "kivreport: warning: the folded stacks leave out "
                      << leftOut.size()
                      << (leftOut.size() == 1 ? " call path" : " call paths")
                      << " whose self time rests on values that could not "
                         "be read for certain:";
        // The first few; a reader who needs them all has the tree.
        constexpr std::size_t kNamed = 5;
        // With 7 paths left out, five are named and the line ends in ", ..."; with exactly 5 all
        // are named and it ends there.
        for (std::size_t i = 0; i < leftOut.size() && i < kNamed; ++i) {
          context.err() << (i > 0 ? ", " : " ") << leftOut[i];
        }
        context.err() << (leftOut.size() > kNamed ? ", ...\n" : "\n");
      }
    } else {
      // Without --format, format_ is empty, matches neither test above, and WriterFor() falls back
      // to the first entry, the tree.
      WriterFor(kShowFormats, format_)(block, context.out());
    }
    return kExitSuccess;
  }

 private:
  std::string file_;
  BlockOptions blocks_;
  std::string format_;
  ViewArguments view_;
};

}  // namespace

std::unique_ptr<Command> AddShowCommand(CLI::App& app) {
  return std::make_unique<ShowCommand>(app);
}

}  // namespace kivreport
