// Seconds, shares and ratios as text, for every view.
#ifndef KIVREPORT_TEXT_SECONDS_TEXT_H_
#define KIVREPORT_TEXT_SECONDS_TEXT_H_

#include <string>

namespace kivreport {

// Seconds with three decimals, the resolution of the report's clock.
std::string FormatSeconds(double seconds);

// Seconds with six decimals, for means of many short entries.
std::string FormatMeanSeconds(double seconds);

// A percentage with one decimal and a '%' sign.
std::string FormatPercent(double fraction);

// Seconds with up to 10 significant digits, as the report writes them.
std::string FormatValue(double seconds);

}  // namespace kivreport

#endif  // KIVREPORT_TEXT_SECONDS_TEXT_H_
