// Locale-tolerant reading of listing values.
#include "value_text.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace kivreport {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsGroupingByte(char c) {
  return c == ' ' || c == '\'' || static_cast<unsigned char>(c) >= 0x80;
}

// The library's 32-bit millisecond ticks give at most about 2.15 million
// seconds; far larger values do not come from a report, and refusing them
// keeps every sum over a block finite.
constexpr double kLargestValue = 1e9;

// A written value has at most 10 significant digits; anything much longer is
// not one, and refusing it keeps the copy below in a fixed buffer.
constexpr std::size_t kMaxValueLength = 96;

bool IsExponent(std::string_view text) {
  std::size_t i = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

// Position of the decimal point among the separators of `mantissa`, or npos.
std::size_t DecimalPointPosition(std::string_view mantissa) {
  std::size_t dots = 0, commas = 0;
  std::size_t lastDot = std::string_view::npos;
  std::size_t lastComma = std::string_view::npos;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.') {
      ++dots;
      lastDot = i;
    } else if (mantissa[i] == ',') {
      ++commas;
      lastComma = i;
    }
  }
  if (dots > 0 && commas > 0) return lastDot > lastComma ? lastDot : lastComma;
  if (dots == 1) return lastDot;
  if (commas == 1) return lastComma;
  return std::string_view::npos;
}

}  // namespace

bool ParseValueText(std::string_view text, double& seconds) {
  if (text.empty() || text.size() > kMaxValueLength || !IsDigit(text[0])) {
    return false;
  }
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  if (e != std::string_view::npos && !IsExponent(text.substr(e))) return false;

  const std::size_t point = DecimalPointPosition(mantissa);
  char buffer[kMaxValueLength + 1];
  std::size_t length = 0;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    const char c = mantissa[i];
    if (IsDigit(c)) {
      buffer[length++] = c;
    } else if (i == point) {
      buffer[length++] = '.';
    } else if (c != '.' && c != ',' && !IsGroupingByte(c)) {
      return false;
    }
  }
  if (e != std::string_view::npos) {
    for (char c : text.substr(e)) buffer[length++] = c;
  }

  double value = 0.0;
  const auto [end, error] = std::from_chars(buffer, buffer + length, value);
  if (error != std::errc() || end != buffer + length ||
      !(value <= kLargestValue)) {
    return false;
  }
  seconds = value;
  return true;
}

}  // namespace kivreport
