// Loading inputs and writing outputs for the commands.
#include "cli/command_context.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include "read/input_paths.h"
#include "read/report_stream.h"

namespace kivreport {

CommandContext::~CommandContext() {
  try {
    warnings_.Finish();
  } catch (...) {
    // A stream that throws has nothing more to say.
  }
}

void CommandContext::SetReading(const ReadOptions& read,
                                WarningListing listing) {
  read_ = read;
  listing_ = listing;
  warnings_.set_listing(listing);
}

InputOptions CommandContext::Reading(InputOptions options) const {
  options.read = read_;
  options.warningsInFull =
      listing_ == WarningListing::kAll ? SIZE_MAX : kWarningsShownPerKind;
  return options;
}

Block CommandContext::LoadBlock(const std::string& path,
                                const BlockChoice& choice) {
  Warnings warnings;
  try {
    Block block = ReadChosenBlock(path, choice, warnings, nullptr, read_);
    ShowWarnings(warnings);
    return block;
  } catch (const UsageError&) {
    ShowWarnings(warnings);
    throw;
  }
}

void CommandContext::ListFile(
    const std::string& path,
    const std::function<void(const std::vector<BlockListRow>&)>& write) {
  Warnings warnings;
  std::vector<BlockListRow> rows;
  StreamedReport report = ReadReportBlocks(
      path, warnings, [&](Block&& block) { rows.push_back(ListRowOf(block)); },
      read_, [this](Diagnostic&& warning) { warnings_.Show(warning); });
  ShowWarnings(warnings);
  if (!rows.empty()) write(rows);
  if (report.error) throw ParseError(std::move(*report.error));
}

std::function<void(const LoadedFile&)> CommandContext::ShowLoaded() {
  return [this](const LoadedFile& file) {
    ShowWarnings(file.warnings);
    if (file.error) {
      ++skipped_;
      err_ << "kivreport: skipped: " << FormatDiagnostic(*file.error) << '\n';
    }
  };
}

void CommandContext::RefuseOutputAmongInputs(
    const std::string& output, const std::vector<std::string>& inputs) {
  struct stat target {};
  if (output == "-" || ::stat(output.c_str(), &target) != 0) {
    return;
  }
  Warnings repeats;
  for (const InputFile& input : ExpandInputs(inputs, false, repeats)) {
    struct stat status {};
    if (input.path != kStandardInput &&
        ::stat(input.path.c_str(), &status) == 0 &&
        status.st_dev == target.st_dev && status.st_ino == target.st_ino) {
      throw UsageError(output + ": is an input ('" + input.path +
                       "'); writing it would empty it: name another -o");
    }
  }
}

void CommandContext::WriteOutput(
    const std::string& output,
    const std::function<void(std::ostream&)>& write) {
  if (output == "-") {
    write(out_);
    return;
  }
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  // A device or a pipe is left alone.
  auto removeCutOutput = [&] {
    file.close();
    struct stat status {};
    if (::stat(output.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      std::remove(output.c_str());
    }
  };
  try {
    if (file) write(file);
  } catch (...) {
    removeCutOutput();
    throw;
  }
  if (!file || !file.flush()) {
    const bool opened = file.is_open();
    if (opened) removeCutOutput();
    throw UsageError(output + ": cannot write");
  }
}

void CommandContext::ShowWarnings(const Warnings& warnings) {
  for (const Diagnostic& warning : warnings) warnings_.Show(warning);
}

}  // namespace kivreport
