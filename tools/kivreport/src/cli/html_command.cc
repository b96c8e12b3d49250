// kivreport html FILE... -o OUT: one page with a zoomable chart, search and
// table of the summary.
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/shared_options.h"
#include "read/input_set.h"
#include "views/html/html_page.h"
#include "views/summary/summary_view.h"
#include "views/summary/summary_writers.h"

namespace kivreport {
namespace {

class HtmlCommand final : public Command {
 public:
  explicit HtmlCommand(CLI::App& app)
      : Command(app.add_subcommand(
            "html", "One page with a zoomable chart, search and table")) {
    CLI::App& html = subcommand();
    AddFileArguments(html, files_);
    AddSelectionOptions(html, selection_);
    AddViewOptions(html, view_, "total");
    AddInputOptions(html, inputs_);
    html.add_option("-o,--output", output_, "HTML file to write, - for stdout")
        ->required();
  }

  // The page embeds the JSON that `summary --format json` writes for the
  // same files and options.
  int Run(CommandContext& context) override {
    const BlockSelection selection = selection_.selection();
    const std::vector<std::string> files = files_.all();
    CommandContext::RefuseOutputAmongInputs(output_, files_.withList(files));
    CallPathTable paths;
    AddInputs(files, selection, false, context.Reading(inputs_),
              context.ShowLoaded(), paths);
    std::ostringstream json;
    WriteSummaryJson(paths, BuildSummary(paths, view_.options(SortKey::kTotal)),
                     json);
    context.WriteOutput(
        output_, [&](std::ostream& out) { WriteHtmlPage(json.str(), out); });
    return kExitSuccess;
  }

 private:
  FileArguments files_;
  SelectionOptions selection_;
  ViewArguments view_;
  InputOptions inputs_;
  std::string output_;
};

}  // namespace

std::unique_ptr<Command> AddHtmlCommand(CLI::App& app) {
  return std::make_unique<HtmlCommand>(app);
}

}  // namespace kivreport
