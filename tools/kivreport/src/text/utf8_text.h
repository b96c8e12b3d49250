// Character counts of UTF-8 text, for layout in tables and charts.
#ifndef KIVREPORT_TEXT_UTF8_TEXT_H_
#define KIVREPORT_TEXT_UTF8_TEXT_H_

#include <cstddef>
#include <string_view>

namespace kivreport {

// True for the second and later bytes of a UTF-8 sequence.
inline bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The number of characters in `text`, counting every byte that is not a
// continuation byte.
std::size_t Utf8Length(std::string_view text);

// The first `characters` characters of `text` (all of it if shorter); never
// ends inside a sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

}  // namespace kivreport

#endif  // KIVREPORT_TEXT_UTF8_TEXT_H_
