// Fields of the CSV formats, quoted as RFC 4180 asks.
#ifndef KIVREPORT_TEXT_CSV_TEXT_H_
#define KIVREPORT_TEXT_CSV_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace kivreport {

// `text` as one CSV field: quoted when it holds a comma, a quote, CR or LF
// or begins or ends with a space, with quotes doubled.
std::string CsvField(std::string_view text);

// CsvPath()
//
// A call path as one text that no name can break: the names joined by '/',
// with every '\' in a name written as "\\" and every '/' as "\/". Not yet
// quoted for CSV.
std::string CsvPath(const std::vector<std::string_view>& names);

// A number with up to 12 significant digits, as in the JSON formats.
std::string CsvNumber(double value);

// CsvNumber() of seconds counted in ticks, rounded to the tick
// (RoundToTick()).
std::string CsvSeconds(double seconds);

}  // namespace kivreport

#endif  // KIVREPORT_TEXT_CSV_TEXT_H_
