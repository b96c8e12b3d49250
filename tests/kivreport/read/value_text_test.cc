#include "read/value_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kivreport {
namespace {

TEST(ParseValueText, ReadsValuesOfEveryLocale) {
  const struct {
    const char* text;
    double seconds;
  } cases[] = {
      {"2", 2.0},
      {"1.25", 1.25},
      {"0.002", 0.002},
      {"2147483.647", 2147483.647},
      {"1,25", 1.25},
      {"1,234.5", 1234.5},
      {"1.234,5", 1234.5},
      {"1.234.567", 1234567.0},
      {"1 234,5", 1234.5},
      {"1'234.5", 1234.5},
      {"12,34,567.5", 1234567.5},
      // One separator once: read as the decimal point (see the marks).
      {"1,234", 1.234},
      {"1,500", 1500.0},
      // The first byte of a multi-byte grouping character, with an ASCII
      // decimal point after it.
      {"1\xE2"
       "234,5",
       1234.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double seconds = -1.0;
    ASSERT_EQ(ParseValueText(c.text, seconds), ValueReading::kRead);
    EXPECT_DOUBLE_EQ(seconds, c.seconds);
  }
}

// What a value tells of the decimal mark: one '.' or ',' between one to
// three digits and three is the decimal mark or groups thousands.
TEST(ParseValueText, SaysWhatTheValueTellsOfTheDecimalMark) {
  const struct {
    const char* text;
    char decimalMark;
    bool ambiguous;
    double groupedSeconds;
  } cases[] = {
      {"1,234", 0, true, 1234.0},     {"1.234", 0, true, 1234.0},
      {"123.456", 0, true, 123456.0}, {"1,5", ',', false, 0.0},
      {"0,005", ',', false, 0.0},     {"0.125", '.', false, 0.0},
      {"1234.567", '.', false, 0.0},  {"1.2345", '.', false, 0.0},
      {"2,468.582", '.', false, 0.0}, {"1.234.567", ',', false, 0.0},
      {"1 234", 0, false, 0.0},       {"1'234.5", '.', false, 0.0},
      {"12", 0, false, 0.0},
      // No written value ends its decimals in 0: these group thousands.
      {"1,500", '.', false, 0.0},     {"12.340", ',', false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double seconds = -1.0;
    ValueMarks marks;
    ASSERT_EQ(ParseValueText(c.text, seconds, &marks), ValueReading::kRead);
    EXPECT_EQ(marks.decimalMark, c.decimalMark);
    EXPECT_EQ(marks.ambiguous, c.ambiguous);
    if (c.ambiguous) {
      EXPECT_EQ(GroupedReading(c.text), c.groupedSeconds);
    }
  }
}

// A locale whose decimal point is a multi-byte character: the stream writes
// its first byte only, which may as well be a grouping byte cut the same way.
TEST(ParseValueText, MarksACutDecimalPointUnreadable) {
  const char* const cases[] = {"0\xD9"
                               "005",
                               "1\xD9"
                               "234",
                               "1\xD9"
                               "234\xD9"
                               "5",
                               "1\xC2"
                               "234\xC2"
                               "567"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    double seconds = -1.0;
    EXPECT_EQ(ParseValueText(text, seconds), ValueReading::kUnreadable);
    EXPECT_EQ(seconds, -1.0);
  }
}

TEST(ParseValueText, RefusesWhatNoLocaleWrites) {
  const char* const cases[] = {
      "",      "-1",     "+1",    ".5",      "x",     "1x",    "1e+06",
      "1.5E-3", "inf",   "nan",   "1e10",    "1:2",   "1 s",   "0x10",
      " 1",    "12 ",    "1.",    "0.5.0.5", "1..5",  "1,,5",  "1.2,3.4",
      "1,234,5", "1 5",  "1.234'5", "3\xC3\xA9" "4",
      "1\xE2\x80\xAF" "234,5", "1e999", "2000000000",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    double seconds = -1.0;
    EXPECT_EQ(ParseValueText(text, seconds), ValueReading::kInvalid);
    EXPECT_EQ(seconds, -1.0);
  }
  const std::string longDigits(200, '1');
  double seconds = 0.0;
  EXPECT_EQ(ParseValueText(longDigits, seconds), ValueReading::kInvalid);
}

}  // namespace
}  // namespace kivreport
