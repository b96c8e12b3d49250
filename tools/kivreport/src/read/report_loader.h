// Loads report files from disk.
#ifndef KIVREPORT_READ_REPORT_LOADER_H_
#define KIVREPORT_READ_REPORT_LOADER_H_

#include <string>

#include "model/diagnostic.h"
#include "model/report_model.h"

namespace kivreport {

// What LoadReportFile() does with a file that stops being a report part of
// the way through.
enum class PartialFile {
  // Throw its ParseError.
  kRefuse,
  // Keep the complete blocks before the line in doubt and store the error
  // in ReportFile::error.
  kKeepReadable,
};

// LoadReportFile()
//
// Reads and parses the file at `path` ("-": standard input), keeping every
// block. Throws ParseError when it cannot be read or is not a report (see
// `partial`); warnings go to `warnings`.
ReportFile LoadReportFile(const std::string& path, Warnings& warnings,
                          PartialFile partial = PartialFile::kRefuse);

}  // namespace kivreport

#endif  // KIVREPORT_READ_REPORT_LOADER_H_
