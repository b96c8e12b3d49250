// Block choices from arguments, and the chosen blocks of a file.
#include "read/block_choice.h"

#include "model/diagnostic.h"

namespace kivreport {

const Block& SelectBlock(const ReportFile& file, const BlockChoice& choice) {
  if (!choice.index) return file.blocks.back();
  const std::size_t index = *choice.index;
  if (index == 0 || index > file.blocks.size()) {
    throw UsageError(file.path + ": has no block " + std::to_string(index) +
                     " (it has " + std::to_string(file.blocks.size()) +
                     "; blocks count from 1)");
  }
  return file.blocks[index - 1];
}

BlockReference ParseBlockReference(const std::string& argument) {
  const std::size_t hash = argument.rfind('#');
  if (hash == std::string::npos || hash == 0 || hash + 1 == argument.size() ||
      hash + 10 < argument.size()) {
    return {argument, {}};
  }
  std::size_t index = 0;
  for (std::size_t i = hash + 1; i < argument.size(); ++i) {
    const char c = argument[i];
    if (c < '0' || c > '9') return {argument, {}};
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return {argument.substr(0, hash), {index}};
}

BlockSelection ParseBlockSelection(const std::string& text) {
  if (text == "all") return {std::nullopt, true};
  std::size_t index = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || index > 100000000) {
      throw UsageError(
          "--block: expected a block number from 1 or 'all', "
          "not '" +
          text + "'");
    }
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  if (text.empty() || index == 0) {
    throw UsageError("--block: expected a block number from 1 or 'all', not '" +
                     text + "'");
  }
  return {index, false};
}

}  // namespace kivreport
