// Recognises the framing lines of a report block: header and rules.
#ifndef KIVREPORT_READ_HEADER_LINE_H_
#define KIVREPORT_READ_HEADER_LINE_H_

#include <cstddef>
#include <string_view>

namespace kivreport {

// Length of the date text that ends every header line.
inline constexpr std::size_t kDateTextLength = 24;

struct HeaderLine {
  std::string_view title;
  std::string_view dateText;
};

// IsDateText()
//
// True for 24 characters of the form "Tue Dec 22 16:03:34 2026": letters for
// weekday and month, a day of two digits or a space and a digit, a 24-hour
// time and a four-digit year. Any field may instead be made of '?', which is
// what the writer puts where it could not format the time.
bool IsDateText(std::string_view text);

// SplitHeaderLine()
//
// Splits a header line (title, four spaces, date text) into `header` and
// returns true; returns false when `line` does not end that way.
bool SplitHeaderLine(std::string_view line, HeaderLine& header);

// IsRule()
//
// True when `line` is one or more copies of `mark` and nothing else.
bool IsRule(std::string_view line, char mark);

}  // namespace kivreport

#endif  // KIVREPORT_READ_HEADER_LINE_H_
