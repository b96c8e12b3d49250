// Strict, locale-aware reading of listing values.
#include "read/value_text.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace kivreport {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool IsSeparator(char c) {
  return c == '.' || c == ',' || c == ' ' || c == '\'' || IsHighByte(c);
}

// The library's 32-bit millisecond ticks give at most about 2.15 million
// seconds; far larger values do not come from a report, and refusing them
// keeps every sum over a block finite.
constexpr double kLargestValue = 1e9;

// A written value has at most 10 significant digits and a few separators;
// anything much longer is not one, and refusing it keeps the copy below in a
// fixed buffer.
constexpr std::size_t kMaxValueLength = 48;

// True when the digits of `text` in [begin, end) are grouped by `group` the
// way a locale groups them: a first group of one to three digits, then
// groups of two or three, the last of three.
bool IsGrouped(std::string_view text, std::size_t begin, std::size_t end,
               char group) {
  std::size_t size = 0;
  bool first = true;
  for (std::size_t i = begin; i <= end; ++i) {
    if (i < end && text[i] != group) {
      ++size;
      continue;
    }
    const bool last = i == end;
    if (first ? (size < 1 || size > 3)
              : (last ? size != 3 : (size < 2 || size > 3))) {
      return false;
    }
    first = false;
    size = 0;
  }
  return true;
}

}  // namespace

double GroupedReading(std::string_view text) {
  double grouped = 0.0;
  for (char c : text) {
    if (IsDigit(c)) grouped = grouped * 10 + (c - '0');
  }
  return grouped;
}

ValueReading ParseValueText(std::string_view text, double& seconds,
                            ValueMarks* marks) {
  const std::size_t n = text.size();
  if (n == 0 || n > kMaxValueLength || !IsDigit(text[0]) ||
      !IsDigit(text[n - 1])) {
    return ValueReading::kInvalid;
  }
  // Every byte that is not a digit is one separator between two digits.
  std::size_t separators = 0, last = 0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (IsDigit(text[i])) continue;
    if (!IsSeparator(text[i]) || !IsDigit(text[i + 1])) {
      return ValueReading::kInvalid;
    }
    ++separators;
    last = i;
  }

  // Find the decimal point and the grouping byte.
  std::size_t point = std::string_view::npos;
  char group = 0;
  bool cutPoint = false;
  if (separators > 0) {
    const char lastByte = text[last];
    std::size_t sameAsLast = 0;
    char other = 0;
    for (std::size_t i = 1; i < last; ++i) {
      if (IsDigit(text[i])) continue;
      if (text[i] == lastByte) {
        ++sameAsLast;
      } else if (other == 0 || other == text[i]) {
        other = text[i];
      } else {
        return ValueReading::kInvalid;  // three different separators
      }
    }
    if (other != 0 && sameAsLast > 0) return ValueReading::kInvalid;
    if (other != 0) {
      // "1,234.5": the last separator is the point, the other one groups.
      point = last;
      group = other;
      if (lastByte == ' ' || lastByte == '\'') return ValueReading::kInvalid;
      cutPoint = IsHighByte(lastByte);
    } else if (sameAsLast > 0 || lastByte == ' ' || lastByte == '\'') {
      // One byte, several times (or a space): it groups; a cut byte may
      // also stand for a point whose first byte is that of the grouping.
      group = lastByte;
      cutPoint = IsHighByte(lastByte);
    } else if ((lastByte == '.' || lastByte == ',') && text[0] != '0' &&
               last <= 3 && n - last - 1 == 3 && text[n - 1] == '0') {
      // "1,500": written values drop trailing zeros after a decimal point,
      // so three digits ending in 0 after one mark are a group of thousands.
      group = lastByte;
    } else {
      // One separator, once: the decimal point, unless it is a cut byte,
      // which may be either.
      point = last;
      cutPoint = IsHighByte(lastByte);
    }
  }
  const std::size_t integerEnd = point == std::string_view::npos ? n : point;
  if (group != 0 && !IsGrouped(text, 0, integerEnd, group)) {
    // A cut byte that does not group as written can only be a point.
    if (!(cutPoint && point == std::string_view::npos)) {
      return ValueReading::kInvalid;
    }
  }
  if (cutPoint) return ValueReading::kUnreadable;
  if (marks != nullptr) {
    *marks = ValueMarks();
    const auto isMark = [](char c) { return c == '.' || c == ','; };
    if (point != std::string_view::npos && group == 0 && isMark(text[point]) &&
        text[0] != '0' && point <= 3 && n - point - 1 == 3) {
      // No grouping writes a first group with a leading zero or of more
      // than three digits, and every grouping ends in a group of three.
      marks->ambiguous = true;
      marks->mark = text[point];
    } else if (point != std::string_view::npos && isMark(text[point])) {
      marks->decimalMark = text[point];
    } else if (isMark(group)) {
      marks->decimalMark = group == '.' ? ',' : '.';
    }
  }

  // Most values have few digits: then the digits as an integer and a power
  // of ten are both exact doubles, and their quotient is the correctly
  // rounded value, the same that from_chars gives.
  {
    std::uint64_t digits = 0;
    std::size_t count = 0, fraction = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (IsDigit(text[i])) {
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        ++count;
        if (point != std::string_view::npos && i > point) ++fraction;
      }
    }
    if (count <= 15) {
      static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,
                                           1e6, 1e7, 1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15};
      const double value = static_cast<double>(digits) / kPowers[fraction];
      if (!(value <= kLargestValue)) return ValueReading::kInvalid;
      seconds = value;
      return ValueReading::kRead;
    }
  }
  char buffer[kMaxValueLength + 1];
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (IsDigit(text[i])) {
      buffer[length++] = text[i];
    } else if (i == point) {
      buffer[length++] = '.';
    }
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(buffer, buffer + length, value);
  if (error != std::errc() || end != buffer + length ||
      !(value <= kLargestValue)) {
    return ValueReading::kInvalid;
  }
  seconds = value;
  return ValueReading::kRead;
}

}  // namespace kivreport
