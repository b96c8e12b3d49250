// Loading inputs and writing outputs for the commands.
#include "cli/command_context.h"

#include <fstream>

namespace kivreport {

ReportFile CommandContext::LoadFile(const std::string& path,
                                    PartialFile partial) {
  Warnings warnings;
  ReportFile file = LoadReportFile(path, warnings, partial);
  ShowWarnings(warnings);
  return file;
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
