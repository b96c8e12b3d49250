// Loading inputs and writing outputs for the commands.
#include "cli/command_context.h"

#include <fstream>
#include <utility>

#include "read/report_stream.h"

namespace kivreport {

Block CommandContext::LoadBlock(const std::string& path,
                                const BlockChoice& choice) {
  Warnings warnings;
  try {
    Block block = ReadChosenBlock(path, choice, warnings);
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
      path, warnings, [&](Block&& block) { rows.push_back(ListRowOf(block)); });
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

void CommandContext::WriteOutput(
    const std::string& output,
    const std::function<void(std::ostream&)>& write) {
  if (output == "-") {
    write(out_);
    return;
  }
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  if (file) write(file);
  if (!file || !file.flush()) throw UsageError(output + ": cannot write");
}

void CommandContext::ShowWarnings(const Warnings& warnings) {
  for (const Diagnostic& warning : warnings) {
    err_ << "kivreport: warning: " << FormatDiagnostic(warning) << '\n';
  }
}

}  // namespace kivreport
