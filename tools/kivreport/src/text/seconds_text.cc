// Number formatting of the views.
#include "text/seconds_text.h"

#include <cstdio>

namespace kivreport {
namespace {

std::string FormatFixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

std::string FormatSeconds(double seconds) { return FormatFixed(seconds, 3); }

std::string FormatMeanSeconds(double seconds) {
  return FormatFixed(seconds, 6);
}

std::string FormatPercent(double fraction) {
  return FormatFixed(fraction * 100.0, 1) + "%";
}

std::string FormatValue(double seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", seconds);
  return buffer;
}

}  // namespace kivreport
