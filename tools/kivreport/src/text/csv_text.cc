// CSV fields.
#include "text/csv_text.h"

#include <cmath>
#include <cstdio>

#include "text/seconds_text.h"

namespace kivreport {

// Makes CSV fields from names, call paths and numbers. CsvPath() escapes within the names and
// leaves quoting to CsvField(), so a caller applies them in that order. CsvField() doubles inner
// quotes, so a"b becomes "a""b".
std::string CsvField(std::string_view text) {
  const bool quote =
      text.find_first_of(",\"\r\n") != std::string_view::npos ||
      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string CsvPath(const std::vector<std::string_view>& names) {
  std::string path;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) path += '/';
    for (char c : names[i]) {
      if (c == '\\' || c == '/') path += '\\';
      path += c;
    }
  }
  return path;
}

std::string CsvSeconds(double seconds) {
  return CsvNumber(RoundToTick(seconds));
}

std::string CsvNumber(double value) {
  // An infinity or NaN gives an empty field instead of a word in a number column.
  if (!std::isfinite(value)) return "";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.12g", value);
  return buffer;
}

}  // namespace kivreport
