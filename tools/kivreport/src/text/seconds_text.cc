// Number formatting of the views.
#include "text/seconds_text.h"

#include <cmath>
#include <cstdio>

namespace kivreport {
namespace {

// Formats seconds and shares through snprintf, rounding to the tick first where a figure is
// counted in ticks.
std::string FormatFixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

// Rounds in whole milliseconds, halves away from zero. For -0.0004 the product -0.4 rounds to -0
// and ends as +0, so FormatSeconds() gives 0.000 and not -0.000.
double RoundToTick(double seconds) {
  if (!std::isfinite(seconds)) return seconds;
  // Adding +0 turns a -0 into +0.
  return std::round(seconds * 1000.0) / 1000.0 + 0.0;
}

std::string FormatSeconds(double seconds) {
  return FormatFixed(RoundToTick(seconds), 3);
}

std::string FormatMeanSeconds(double seconds) {
  return FormatFixed(seconds, 6);
}

std::string FormatPercent(double fraction) {
  return FormatFixed(fraction * 100.0, 1) + "%";
}

std::string FormatValue(double seconds) {
  char buffer[64];
  // %g drops trailing zeros, so 12.500 becomes 12.5; 12345678.912 has 11 digits and becomes
  // 12345678.91.
  std::snprintf(buffer, sizeof buffer, "%.10g", RoundToTick(seconds));
  return buffer;
}

}  // namespace kivreport
