// XML escaping and UTF-8 checks.
#include "text/xml_text.h"

#include "text/utf8_text.h"

namespace kivreport {
namespace {

// Makes arbitrary bytes fit for an XML document. EscapeXml() walks the text and asks
// ValidSequenceLength() at each position how many bytes form an allowed character. A length of 0
// puts this replacement, U+FFFD in UTF-8, in place of one byte; otherwise the character is escaped
// or copied whole.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `text[i]` of a character that XML
// allows, or 0.
std::size_t ValidSequenceLength(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) {
    return static_cast<unsigned char>(text[i + k]);
  };
  const unsigned char lead = at(0);
  if (lead < 0x80) {
    return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1
                                                                          : 0;
  }
  std::size_t length = 0;
  // The range allowed for the second byte. The narrower limits below reject overlong forms after
  // E0 and F0, and values above U+10FFFF after F4.
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before at(1), which would otherwise read past the end of a text that stops inside a
  // sequence.
  if (i + length > text.size()) return 0;
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsUtf8Continuation(at(k))) return 0;
  }
  // U+FFFE and U+FFFF are not XML characters.
  if (lead == 0xEF && at(1) == 0xBF && at(2) >= 0xBE) return 0;
  return length;
}

}  // namespace

std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ValidSequenceLength(text, i);
    if (length == 0) {
      out += kReplacement;
      // Only one byte is skipped, so the next may start a valid character. The surrogate ED A0 80
      // thus gives three replacements.
      ++i;
      continue;
    }
    // The first byte is enough to choose by: longer sequences start at C2 or above and so reach
    // the default case.
    switch (text[i]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace kivreport
