// Reads the seconds value at the end of a listing line.
#ifndef KIVREPORT_VALUE_TEXT_H_
#define KIVREPORT_VALUE_TEXT_H_

#include <string_view>

namespace kivreport {

// ParseValueText()
//
// Reads a value written with %g and 10 significant digits under any locale:
// "1.25", "1,25" (decimal comma) and grouped forms such as "1,234.5",
// "1.234,5" or "1 234,5". When both '.' and ',' occur, the last one is the
// decimal point; a single separator that occurs once is the decimal point
// (so "1,234" reads as 1.234); a separator that occurs more than once
// groups digits. Spaces, apostrophes and non-ASCII bytes between digits are
// grouping. An exponent ("1e+06") is accepted. Stores the value in `seconds`
// and returns true, or returns false for anything else (empty text, no
// digit, a sign, a value above 1e9 seconds, which no report holds).
bool ParseValueText(std::string_view text, double& seconds);

}  // namespace kivreport

#endif  // KIVREPORT_VALUE_TEXT_H_
