// Reads the blocks of a report file from its text.
#ifndef KIVREPORT_READ_REPORT_PARSER_H_
#define KIVREPORT_READ_REPORT_PARSER_H_

#include <string_view>
#include <vector>

#include "model/diagnostic.h"
#include "model/report_model.h"
#include "read/parsed_report.h"
#include "read/read_options.h"

namespace kivreport {

// ParseReport()
//
// Reads every block of `text`, whose string views the result points into;
// `source` names the text in messages. Blank lines between blocks are
// skipped, and so are the blank lines that the writer puts ahead of a name
// that began with a space (the space is put back). A name or title with line
// feeds spans several lines and is read as one. A block that ends early (at
// the end of the text, with a last line that has no line end, or where the
// next header starts) is kept as far as it goes, marked cutShort, and warned
// about in `warnings`, as are rules of the wrong length, values that cannot
// be read for certain and the readings of the tree that TreeBuilder warns
// about.
//
// The error names the line where the text is not a report: a line outside a
// block that is not a header, a header without its hyphen rule, a listing
// line that cannot be read, a rule inside a listing (the mark of several
// processes writing to one file), or no block at all.
ParsedReport ParseReport(std::string_view text, std::string_view source,
                         Warnings& warnings,
                         const ReadOptions& options = ReadOptions());

// ParseReportText()
//
// ParseReport() for callers that need the whole file: throws ParseError
// instead of returning an error.
std::vector<Block> ParseReportText(std::string_view text,
                                   std::string_view source, Warnings& warnings,
                                   const ReadOptions& options = ReadOptions());

}  // namespace kivreport

#endif  // KIVREPORT_READ_REPORT_PARSER_H_
