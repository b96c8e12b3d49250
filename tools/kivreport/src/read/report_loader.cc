// File reading.
#include "read/report_loader.h"

#include <utility>

#include "read/report_stream.h"

namespace kivreport {

// Collects the blocks as ReadReportBlocks() hands them over. Its error comes back in the result,
// not as an exception, so blocks read before it survive unless `partial` refuses them.
ReportFile LoadReportFile(const std::string& path, Warnings& warnings,
                          PartialFile partial) {
  ReportFile file;
  file.path = path;
  StreamedReport report = ReadReportBlocks(
      path, warnings,
      [&](Block&& block) { file.blocks.push_back(std::move(block)); });
  if (report.error && partial == PartialFile::kRefuse) {
    throw ParseError(std::move(*report.error));
  }
  file.error = std::move(report.error);
  return file;
}

}  // namespace kivreport
