// Header and rule recognition.
#include "read/header_line.h"

namespace kivreport {
namespace {

// Recognises a header from its end backwards, as the title in front may hold text of its own:
// SplitHeaderLine() cuts off the fixed-length date and the gap, and IsDateText() checks the date
// byte by byte against this shape. The shape has to stay kDateTextLength characters long, or no
// header would match.
constexpr std::string_view kDateShape = "aaa aaa Dd dd:dd:dd dddd";
constexpr std::string_view kTitleGap = "    ";

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool FitsShape(char c, char shape) {
  switch (shape) {
    case 'a':
      return IsLetter(c) || c == '?';
    case 'd':
      return IsDigit(c) || c == '?';
    case 'D':
      // A one-digit day is padded, as in "Dec  2".
      return IsDigit(c) || c == ' ' || c == '?';
    default:
      return c == shape;
  }
}

}  // namespace

bool IsDateText(std::string_view text) {
  if (text.size() != kDateShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!FitsShape(text[i], kDateShape[i])) return false;
  }
  return true;
}

bool SplitHeaderLine(std::string_view line, HeaderLine& header) {
  const std::size_t tail = kTitleGap.size() + kDateTextLength;
  // Keeps the subtractions below from wrapping around; a line of exactly 28 bytes has an empty
  // title.
  if (line.size() < tail) return false;
  const std::string_view date = line.substr(line.size() - kDateTextLength);
  if (line.substr(line.size() - tail, kTitleGap.size()) != kTitleGap ||
      !IsDateText(date)) {
    return false;
  }
  header.title = line.substr(0, line.size() - tail);
  header.dateText = date;
  return true;
}

bool IsRule(std::string_view line, char mark) {
  // The loop would accept an empty line.
  if (line.empty()) return false;
  for (char c : line) {
    if (c != mark) return false;
  }
  return true;
}

}  // namespace kivreport
