// Line splitting over an in-memory text.
#include "read/line_splitter.h"

#include <cstring>

namespace kivreport {

// Finds the next LF and steps past it before a CR is trimmed, so "ab\r\n" yields "ab" but advances
// four bytes. A last line without LF takes the rest of the text. `line.text` points into that text
// and must not outlive it.
bool LineSplitter::Next(Line& line) {
  if (position_ >= text_.size()) return false;
  const char* begin = text_.data() + position_;
  const std::size_t rest = text_.size() - position_;
  const void* newline = std::memchr(begin, '\n', rest);
  std::size_t length = rest;
  line.terminated = newline != nullptr;
  if (line.terminated) {
    length =
        static_cast<std::size_t>(static_cast<const char*>(newline) - begin);
    position_ += length + 1;
  } else {
    position_ = text_.size();
  }
  line.carriageReturn = length > 0 && begin[length - 1] == '\r';
  if (line.carriageReturn) --length;
  line.text = std::string_view(begin, length);
  line.number = ++number_;
  return true;
}

}  // namespace kivreport
