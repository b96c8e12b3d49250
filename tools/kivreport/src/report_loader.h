// Loads report files from disk and picks blocks out of them.
#ifndef KIVREPORT_REPORT_LOADER_H_
#define KIVREPORT_REPORT_LOADER_H_

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "diagnostic.h"
#include "report_model.h"

namespace kivreport {

// Thrown for a file that cannot be read or a block that does not exist.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ReadReportText()
//
// The bytes of the file at `path`. Throws ParseError, naming the path, when
// it is missing, a directory or cannot be read.
std::string ReadReportText(const std::string& path);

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
// Reads and parses the file at `path`. Throws ParseError when it cannot be
// read or is not a report (see `partial`); warnings go to `warnings`.
ReportFile LoadReportFile(const std::string& path, Warnings& warnings,
                          PartialFile partial = PartialFile::kRefuse);

// Which block of a file a command works on: a 1-based index, or the last
// block when none is given.
struct BlockChoice {
  std::optional<std::size_t> index;
};

// SelectBlock()
//
// The chosen block of `file`. Throws UsageError for an index out of range.
const Block& SelectBlock(const ReportFile& file, const BlockChoice& choice);

// A "FILE" or "FILE#N" argument of the diff command.
struct BlockReference {
  std::string path;
  BlockChoice choice;
};

// ParseBlockReference()
//
// Splits "FILE#N" (N a positive decimal number) into path and index. The
// whole argument is the path when it has no such suffix.
BlockReference ParseBlockReference(const std::string& argument);

}  // namespace kivreport

#endif  // KIVREPORT_REPORT_LOADER_H_
