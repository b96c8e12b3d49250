// Splits a report's text into lines, accepting LF and CR LF line ends.
#ifndef KIVREPORT_READ_LINE_SPLITTER_H_
#define KIVREPORT_READ_LINE_SPLITTER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kivreport {

struct Line {
  // The line's bytes without its line end (a CR before the LF is left out).
  std::string_view text;
  // 1-based line number.
  std::uint64_t number = 0;
  // False for a last line that has no line end (a write cut short).
  bool terminated = true;
  // True when a CR stood before the LF: the line end of a file written in
  // text mode on Windows, or the last byte of a name or title that held a
  // line feed in a file written elsewhere.
  bool carriageReturn = false;
};

class LineSplitter {
 public:
  // `linesBefore`: lines of the file before `text`, when it is a piece of
  // one; the first line of `text` is numbered one more.
  explicit LineSplitter(std::string_view text, std::uint64_t linesBefore = 0)
      : text_(text), number_(linesBefore) {}

  // Next() stores the next line in `line` and returns true, or returns false
  // at the end of the text. A final line end does not start another line.
  bool Next(Line& line);

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  std::uint64_t number_ = 0;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_LINE_SPLITTER_H_
