// Loading the inputs of a merge.
#include "read/input_set.h"

#include <memory>
#include <utility>

#include "model/hidden_time.h"
#include "read/input_paths.h"
#include "read/report_stream.h"

namespace kivreport {

void AddInputs(const std::vector<std::string>& files,
               const BlockSelection& selection, bool blockSuffix,
               const InputOptions& options,
               const std::function<void(const LoadedFile&)>& loaded,
               CallPathTable& table) {
  Warnings repeats;
  std::vector<std::string> paths;
  std::vector<BlockChoice> choices;
  std::vector<std::uint64_t> bytes;
  std::uint64_t allBytes = 0;
  for (InputFile& input : ExpandInputs(files, blockSuffix, repeats)) {
    paths.push_back(std::move(input.path));
    choices.push_back(input.choice);
    bytes.push_back(input.bytes);
    allBytes += input.bytes;
  }
  if (!repeats.empty()) {
    LoadedFile repeated;
    repeated.warnings = std::move(repeats);
    loaded(repeated);
  }
  // The chosen blocks of a file, merged by path as they are read, each an
  // input of its own.
  using Result = std::unique_ptr<CallPathTable>;
  auto prepare = [&](const std::string& path, std::size_t argument,
                     Warnings& warnings) {
    auto merged = std::make_unique<CallPathTable>();
    // Each block is summed on its own first, as the sums of a block are
    // closer to its figures than running sums over a whole file.
    auto add = [&](const Block& block, std::size_t index) {
      InputInfo input;
      input.file = path;
      input.block = index;
      merged->AddTable(CallPathTable(WithHiddenTime(block)), std::move(input));
    };
    // A file of many blocks may warn about each: it keeps few in full.
    KeptWarnings kept(warnings, options.warningsInFull);
    BlockChoice choice = choices[argument];
    if (choice.index || !selection.all) {
      if (!choice.index) choice.index = selection.index;
      std::size_t index = 0;
      Warnings chosenWarnings;
      const Block chosen =
          ReadChosenBlock(path, choice, chosenWarnings, &index, options.read);
      for (Diagnostic& warning : chosenWarnings) kept.Add(std::move(warning));
      add(chosen, index);
      return merged;
    }
    std::size_t index = 0;
    Warnings waiting;
    StreamedReport report = ReadReportBlocks(
        path, waiting, [&](Block&& block) { add(block, ++index); },
        options.read, [&](Diagnostic&& warning) { kept.Add(std::move(warning)); });
    if (report.error) throw ParseError(std::move(*report.error));
    return merged;
  };
  auto visit = [&](Result& merged, const LoadedFile& file) {
    loaded(file);
    if (!merged) return;
    // The first file's table becomes the table, so that a single large
    // file is not held twice.
    if (table.inputs().empty() && table.paths().empty()) {
      table = std::move(*merged);
    } else {
      table.AddInputsOf(*merged);
    }
  };
  InputOptions chosen = options;
  if (chosen.jobs == 0) chosen.jobs = DefaultJobCount(allBytes);
  LoadInOrder<Result>(paths, bytes, chosen, prepare, visit);
}

}  // namespace kivreport
