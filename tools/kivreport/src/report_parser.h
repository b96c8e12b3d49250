// Reads the blocks of a report file from its text.
#ifndef KIVREPORT_REPORT_PARSER_H_
#define KIVREPORT_REPORT_PARSER_H_

#include <string_view>
#include <vector>

#include "diagnostic.h"
#include "report_model.h"

namespace kivreport {

// ParseReportText()
//
// Reads every block of `text`, whose string views the result points into;
// `source` names the text in messages. Blank lines between blocks are
// skipped, and so are blank lines inside a listing (the writer puts one
// ahead of a name that began with a space). A block that ends early (at the
// end of the text, with a last line that has no line end, or where the next
// header starts) is kept as far as it goes, marked cutShort, and warned
// about in `warnings`, as are rules of the wrong length.
//
// Throws ParseError, naming the line, when the text is not a report: a line
// outside a block that is not a header, a header without its hyphen rule, a
// listing line that cannot be read, or no block at all.
std::vector<Block> ParseReportText(std::string_view text,
                                   std::string_view source, Warnings& warnings);

}  // namespace kivreport

#endif  // KIVREPORT_REPORT_PARSER_H_
