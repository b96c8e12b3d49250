// JSON text pieces.
#include "text/json_text.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "text/seconds_text.h"

namespace kivreport {

// Builds pieces of JSON text, with nlohmann::json doing only the string escaping. Its replace
// handler matters: the default one makes dump() throw on bytes that are not UTF-8.
std::string JsonString(std::string_view text) {
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonNumber(double value) {
  // JSON has no literal for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.12g", value);
  return buffer;
}

std::string JsonSeconds(double seconds) {
  // Rounding comes first because %.12g counts digits from the first nonzero one and would still
  // print a leftover of 5.68e-14.
  return JsonNumber(RoundToTick(seconds));
}

std::string JsonStringArray(const std::vector<std::string_view>& texts) {
  std::string array = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) array += ", ";
    array += JsonString(texts[i]);
  }
  return array + "]";
}

}  // namespace kivreport
