/*
 * Runs ShownText() over a table of texts and limits and compares the whole result. Control
 * characters must come out as visible escapes, and the limit counts shown characters, not bytes. A
 * cut text ends in an ellipsis that takes one of the allowed places, so "abcdef" with 5 keeps four
 * letters.
 */
#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kivreport {
namespace {

TEST(ShownText, EscapesControlCharactersAndCutsWholeCharacters) {
  const struct {
    const char* what;
    // Holds an explicit length, since a NUL would end a C string early.
    std::string text;
    std::size_t most;
    std::string shown;
  } cases[] = {
      {"plain text", "Solve", std::string::npos, "Solve"},
      {"line ends and a tab", "a\nb\r\tc", std::string::npos, "a\\nb\\r\\tc"},
      {"ESC, NUL and DEL", std::string("\x1b[0m\0\x7f", 6), std::string::npos,
       "\\x1b[0m\\x00\\x7f"},
      {"a C1 control",
       "a\xc2\x9b"
       "b",
       std::string::npos, "a\\u009bb"},
      {"other characters stay", "\xc3\xa9\xc2\xa0\\", std::string::npos,
       "\xc3\xa9\xc2\xa0\\"},
      {"exactly as long as allowed", "abcde", 5, "abcde"},
      {"one longer", "abcdef", 5, "abcd\u2026"},
      {"characters, not bytes",
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 5,
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\u2026"},
      {"an escape is not cut",
       "abc\x1b"
       "defg",
       5, "abc\u2026"},
      {"an escape that fits",
       "a\x1b"
       "bcdefg",
       6, "a\\x1b\u2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShownText(c.text, c.most), c.shown);
  }
}

}  // namespace
}  // namespace kivreport
