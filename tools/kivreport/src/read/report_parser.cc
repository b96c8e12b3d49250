// The reading of a whole report file.
#include "read/report_parser.h"

#include <utility>

#include "read/block_reader.h"

namespace kivreport {

// Reads the whole text with one BlockReader that starts from a default PieceStart, with nothing
// carried over from an earlier piece.
ParsedReport ParseReport(std::string_view text, std::string_view source,
                         Warnings& warnings, const ReadOptions& options) {
  return BlockReader(text, source, warnings, PieceStart(), options).ReadAll();
}

std::vector<Block> ParseReportText(std::string_view text,
                                   std::string_view source,
                                   Warnings& warnings,
                                   const ReadOptions& options) {
  ParsedReport report = ParseReport(text, source, warnings, options);
  // The throw gives up the complete blocks before the error, which ParseReport() still returns.
  if (report.error) throw ParseError(std::move(*report.error));
  // A member of a local is not moved implicitly: without std::move every block would be copied.
  return std::move(report.blocks);
}

}  // namespace kivreport
