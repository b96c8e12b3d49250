// Loading the inputs of a merge.
#include "input_set.h"

#include "hidden_time.h"
#include "report_loader.h"

namespace kivreport {

// Turns the --block text into a selection and merges the selected blocks into one table.
// AddInputs() loads one file at a time in argument order and adds each chosen block as its own
// input, so input numbers follow the arguments.
BlockSelection ParseBlockSelection(const std::string& text) {
  if (text == "all") return {std::nullopt, true};
  std::size_t index = 0;
  for (char c : text) {
    // The limit is tested before the multiplication: the largest result is 100000000 * 10 + 9,
    // which fits even a 32-bit size.
    if (c < '0' || c > '9' || index > 100000000) {
      throw UsageError("--block: expected a block number from 1 or 'all', "
                       "not '" + text + "'");
    }
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  if (text.empty() || index == 0) {
    throw UsageError("--block: expected a block number from 1 or 'all', not '" +
                     text + "'");
  }
  return {index, false};
}

void AddInputs(const std::vector<std::string>& files,
               const BlockSelection& selection, bool blockSuffix,
               const FileLoader& load, CallPathTable& table) {
  for (const std::string& argument : files) {
    BlockReference reference{argument, {}};
    if (blockSuffix) reference = ParseBlockReference(argument);
    const ReportFile file = load(reference.path);
    auto add = [&](std::size_t index) {
      const Block& block = file.blocks[index - 1];
      InputInfo input;
      input.file = file.path;
      input.block = index;
      table.AddBlock(WithHiddenTime(block), std::move(input));
    };
    // A block number in the argument wins over `selection`, even over "all".
    if (reference.choice.index || !selection.all) {
      BlockChoice choice = reference.choice;
      if (!choice.index) choice.index = selection.index;
      const Block& chosen = SelectBlock(file, choice);
      // The distance from the first block gives the index, so SelectBlock() must return a
      // reference into `file.blocks`, not to a copy.
      add(static_cast<std::size_t>(&chosen - file.blocks.data()) + 1);
    } else {
      for (std::size_t index = 1; index <= file.blocks.size(); ++index) {
        add(index);
      }
    }
  }
}

}  // namespace kivreport
