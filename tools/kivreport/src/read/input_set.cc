// Loading the inputs of a merge.
#include "read/input_set.h"

#include <memory>
#include <utility>

#include "model/hidden_time.h"
#include "read/report_loader.h"

namespace kivreport {

void AddInputs(const std::vector<std::string>& files,
               const BlockSelection& selection, bool blockSuffix,
               const InputOptions& options,
               const std::function<void(const LoadedFile&)>& loaded,
               CallPathTable& table) {
  std::vector<std::string> paths;
  std::vector<BlockChoice> choices;
  paths.reserve(files.size());
  choices.reserve(files.size());
  for (const std::string& argument : files) {
    BlockReference reference{argument, {}};
    if (blockSuffix) reference = ParseBlockReference(argument);
    paths.push_back(reference.path);
    choices.push_back(reference.choice);
  }
  // Each chosen block of a file, merged by path on its own.
  struct Merged {
    std::size_t index;
    std::unique_ptr<CallPathTable> table;
  };
  using Result = std::vector<Merged>;
  auto prepare = [&](const ReportFile& file, std::size_t argument) {
    Result result;
    auto add = [&](std::size_t index) {
      result.push_back({index, std::make_unique<CallPathTable>(
                                   WithHiddenTime(file.blocks[index - 1]))});
    };
    BlockChoice choice = choices[argument];
    if (choice.index || !selection.all) {
      if (!choice.index) choice.index = selection.index;
      const Block& chosen = SelectBlock(file, choice);
      add(static_cast<std::size_t>(&chosen - file.blocks.data()) + 1);
    } else {
      for (std::size_t index = 1; index <= file.blocks.size(); ++index) {
        add(index);
      }
    }
    return result;
  };
  auto visit = [&](Result& result, const LoadedFile& file) {
    loaded(file);
    for (Merged& merged : result) {
      InputInfo input;
      input.file = file.path;
      input.block = merged.index;
      table.AddTable(*merged.table, std::move(input));
      merged.table.reset();
    }
  };
  LoadInOrder<Result>(paths, options, prepare, visit);
}

}  // namespace kivreport
