// Seconds, shares and ratios as text, for every view.
#ifndef KIVREPORT_TEXT_SECONDS_TEXT_H_
#define KIVREPORT_TEXT_SECONDS_TEXT_H_

#include <string>

namespace kivreport {

// RoundToTick()
//
// Seconds counted in ticks (a value of the report, or a sum or difference of
// them) rounded to the tick, 0.001 s: sums in double arithmetic carry
// rounding (5.68e-14 for what is 0) that no such figure has. A 0 is +0.
// Every view writes such figures through this, and through JsonSeconds() and
// CsvSeconds(); means and ratios are not counted in ticks and are not
// rounded.
double RoundToTick(double seconds);

// Seconds with three decimals, the resolution of the report's clock.
std::string FormatSeconds(double seconds);

// Seconds with six decimals, for means of many short entries.
std::string FormatMeanSeconds(double seconds);

// A percentage with one decimal and a '%' sign.
std::string FormatPercent(double fraction);

// Seconds with up to 10 significant digits, as the report writes them,
// rounded to the tick.
std::string FormatValue(double seconds);

}  // namespace kivreport

#endif  // KIVREPORT_TEXT_SECONDS_TEXT_H_
