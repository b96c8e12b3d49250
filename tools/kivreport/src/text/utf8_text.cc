// Character counts of UTF-8 text.
#include "text/utf8_text.h"

namespace kivreport {

// Counts and cuts text by UTF-8 characters, treating each byte that is not a continuation byte as
// the start of one.
std::size_t Utf8Length(std::string_view text) {
  std::size_t length = 0;
  for (char c : text) {
    if (!IsUtf8Continuation(static_cast<unsigned char>(c))) ++length;
  }
  return length;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsUtf8Continuation(static_cast<unsigned char>(text[i]))) continue;
    // Stopping at the start of the next character keeps all bytes of the last one: two characters
    // of "aéb" are three bytes.
    if (seen == characters) return text.substr(0, i);
    ++seen;
  }
  return text;
}

}  // namespace kivreport
