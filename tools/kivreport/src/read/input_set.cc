// Loading the inputs of a merge.
#include "read/input_set.h"

#include <memory>
#include <utility>

#include "model/hidden_time.h"
#include "read/input_paths.h"
#include "read/report_stream.h"

namespace kivreport {

namespace {

// The files that `files` name, with their block choices and sizes.
struct ExpandedInputs {
  std::vector<std::string> paths;
  std::vector<BlockChoice> choices;
  std::vector<std::uint64_t> bytes;
  std::uint64_t allBytes = 0;
};

ExpandedInputs Expand(const std::vector<std::string>& files, bool blockSuffix,
                      const std::function<void(const LoadedFile&)>& loaded) {
  Warnings repeats;
  ExpandedInputs expanded;
  for (InputFile& input : ExpandInputs(files, blockSuffix, repeats)) {
    expanded.paths.push_back(std::move(input.path));
    expanded.choices.push_back(input.choice);
    expanded.bytes.push_back(input.bytes);
    expanded.allBytes += input.bytes;
  }
  if (!repeats.empty()) {
    LoadedFile repeated;
    repeated.warnings = std::move(repeats);
    loaded(repeated);
  }
  return expanded;
}

// Calls `add(block, index)` for each block of `path` that `choice` or
// else `selection` picks, with its 1-based index in the file.
// The file is read as `options` asks, and keeps its warnings in `warnings`
// in little room (KeptWarnings): a file of many blocks may warn about each.
template <typename Add>
void ForEachChosenBlock(const std::string& path, BlockChoice choice,
                        const BlockSelection& selection,
                        const InputOptions& options, Warnings& warnings,
                        const Add& add) {
  KeptWarnings kept(warnings, options.warningsInFull);
  if (choice.index || !selection.all) {
    if (!choice.index) choice.index = selection.index;
    std::size_t index = 0;
    Warnings chosenWarnings;
    const Block chosen =
        ReadChosenBlock(path, choice, chosenWarnings, &index, options.read);
    for (Diagnostic& warning : chosenWarnings) kept.Add(std::move(warning));
    add(chosen, index);
    return;
  }
  std::size_t index = 0;
  Warnings waiting;
  StreamedReport report = ReadReportBlocks(
      path, waiting, [&](Block&& block) { add(block, ++index); }, options.read,
      [&](Diagnostic&& warning) { kept.Add(std::move(warning)); });
  if (report.error) throw ParseError(std::move(*report.error));
}

InputOptions WithJobs(const InputOptions& options, std::uint64_t allBytes) {
  InputOptions chosen = options;
  if (chosen.jobs == 0) chosen.jobs = DefaultJobCount(allBytes);
  return chosen;
}

}  // namespace

void AddInputs(const std::vector<std::string>& files,
               const BlockSelection& selection, bool blockSuffix,
               const InputOptions& options,
               const std::function<void(const LoadedFile&)>& loaded,
               CallPathTable& table) {
  const ExpandedInputs inputs = Expand(files, blockSuffix, loaded);
  // The chosen blocks of a file, merged by path as they are read, each an
  // input of its own.
  using Result = std::unique_ptr<CallPathTable>;
  auto prepare = [&](const std::string& path, std::size_t argument,
                     Warnings& warnings) {
    auto merged = std::make_unique<CallPathTable>();
    // Each block is summed on its own first, as the sums of a block are
    // closer to its figures than running sums over a whole file.
    ForEachChosenBlock(path, inputs.choices[argument], selection, options,
                       warnings,
                       [&](const Block& block, std::size_t index) {
                         InputInfo input;
                         input.file = path;
                         input.block = index;
                         merged->AddTable(CallPathTable(WithHiddenTime(block)),
                                          std::move(input));
                       });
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
  LoadInOrder<Result>(inputs.paths, inputs.bytes,
                      WithJobs(options, inputs.allBytes), prepare, visit);
}

void StreamInputs(const std::vector<std::string>& files,
                  const BlockSelection& selection, bool blockSuffix,
                  const InputOptions& options,
                  const std::function<void(const LoadedFile&)>& loaded,
                  const std::function<std::string(const CallPathTable&)>& rows,
                  std::ostream& out) {
  const ExpandedInputs inputs = Expand(files, blockSuffix, loaded);
  // The rows of the chosen blocks of `path`, each block a table of its own.
  auto eachBlock = [&](const std::string& path, std::size_t argument,
                       Warnings& warnings, auto&& write) {
    ForEachChosenBlock(path, inputs.choices[argument], selection, options,
                       warnings,
                       [&](const Block& block, std::size_t index) {
                         InputInfo input;
                         input.file = path;
                         input.block = index;
                         CallPathTable single;
                         single.AddTable(CallPathTable(WithHiddenTime(block)),
                                         std::move(input));
                         write(rows(single));
                       });
  };
  // A file's rows are made on the worker that read it, held until the
  // files before it are written; a large file is read on this thread
  // instead, block by block, so that its rows are never held at once.
  struct FileRows {
    bool large = false;
    std::string text;
  };
  auto prepare = [&](const std::string& path, std::size_t argument,
                     Warnings& warnings) {
    FileRows file;
    file.large = inputs.bytes[argument] > kBytesPerJob;
    if (!file.large) {
      eachBlock(path, argument, warnings,
                [&](const std::string& text) { file.text += text; });
    }
    return file;
  };
  auto visit = [&](FileRows& file, LoadedFile& loadedFile) {
    if (file.large && !loadedFile.error) {
      try {
        eachBlock(loadedFile.path, loadedFile.argument, loadedFile.warnings,
                  [&](const std::string& text) { out << text; });
      } catch (const ParseError& e) {
        if (!options.skipBad) throw;
        loadedFile.error = e.diagnostic();
      }
    }
    loaded(loadedFile);
    out << file.text;
  };
  LoadInOrder<FileRows>(inputs.paths, inputs.bytes,
                        WithJobs(options, inputs.allBytes), prepare, visit);
}

}  // namespace kivreport
