// The summary's rows per input and call path: the long table that data
// engines read, written one input at a time.
#ifndef KIVREPORT_VIEWS_SUMMARY_INPUT_ROWS_H_
#define KIVREPORT_VIEWS_SUMMARY_INPUT_ROWS_H_

#include <string>

#include "model/call_paths.h"

namespace kivreport {

// The heading row of InputRowsCsv()'s rows.
std::string InputRowsCsvHeading();

// InputRowsCsv()
//
// One CSV row per call path of `single`, a table of one input, in its
// order (parents first): file, block, title, date, path (CsvPath()), name,
// depth (1 at the top), kind, count, total, lower, upper, self. lower and
// upper bound the true total; a figure that rests on a value that could
// not be read is empty.
std::string InputRowsCsv(const CallPathTable& single);

// InputRowsJsonl()
//
// The same rows as JSON Lines: one object a line with the same keys, the
// path as an array of names and null for a figure not known.
std::string InputRowsJsonl(const CallPathTable& single);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SUMMARY_INPUT_ROWS_H_
