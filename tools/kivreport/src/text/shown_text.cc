// Escaping and cutting of shown names.
#include "text/shown_text.h"

#include <cstdio>

#include "text/utf8_text.h"

namespace kivreport {
namespace {

// The escape of the control character that starts `text` at `i` (one byte,
// or two for a C1 control in UTF-8), or "" when there is none; `length`
// gets the bytes it stands for.
std::string EscapeAt(std::string_view text, std::size_t i,
                     std::size_t& length) {
  const auto c = static_cast<unsigned char>(text[i]);
  length = 1;
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  char escape[8];
  if (c < 0x20 || c == 0x7F) {
    std::snprintf(escape, sizeof escape, "\\x%02x", c);
    return escape;
  }
  if (c == 0xC2 && i + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (next >= 0x80 && next <= 0x9F) {
      length = 2;
      std::snprintf(escape, sizeof escape, "\\u%04x", next);
      return escape;
    }
  }
  return "";
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t most) {
  std::string shown;
  std::size_t characters = 0;
  // Where "…" goes if the text is too long: after the whole characters and
  // escapes that fit in `most` - 1 characters.
  std::size_t cut = std::string::npos;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    std::string piece = EscapeAt(text, i, length);
    std::size_t pieceCharacters = piece.size();
    if (piece.empty()) {
      length = 1;
      while (i + length < text.size() &&
             IsUtf8Continuation(static_cast<unsigned char>(text[i + length]))) {
        ++length;
      }
      piece = text.substr(i, length);
      pieceCharacters = 1;
    }
    i += length;
    if (most != std::string::npos && cut == std::string::npos &&
        characters + pieceCharacters + 1 > most) {
      cut = shown.size();
    }
    shown += piece;
    characters += pieceCharacters;
    if (most != std::string::npos && characters > most) {
      shown.resize(cut);
      return shown + "\u2026";
    }
  }
  return shown;
}

}  // namespace kivreport
