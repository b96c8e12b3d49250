// kivreport list FILE: one row per report block.
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "views/list/block_list.h"

namespace kivreport {
namespace {

class ListCommand final : public Command {
 public:
  explicit ListCommand(CLI::App& app)
      : Command(app.add_subcommand("list", "One row per report block")) {
    subcommand().add_option("FILE", file_, "Report file")->required();
  }

  // The blocks that can be read are listed even when the file stops being
  // a report further on.
  int Run(CommandContext& context) override {
    context.ListFile(file_, [&](const std::vector<BlockListRow>& rows) {
      WriteBlockList(rows, context.out());
    });
    return kExitSuccess;
  }

 private:
  std::string file_;
};

}  // namespace

std::unique_ptr<Command> AddListCommand(CLI::App& app) {
  return std::make_unique<ListCommand>(app);
}

}  // namespace kivreport
