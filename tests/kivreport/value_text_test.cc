/*
 * Feeds ParseValueText() one table of texts it must read and one it must refuse. The output starts
 * at -1, which no accepted text yields, so an untouched output shows after a refusal.
 */
#include "value_text.h"

#include <gtest/gtest.h>

namespace kivreport {
namespace {

// With two kinds of separator the last is the decimal mark, and one kind repeated groups digits. A
// lone separator is the decimal mark, so "1,234" gives 1.234.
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
      {"1\xE2\x80\xAF"
       "234,5",
       1234.5},
      {"1'234.5", 1234.5},
      {"1,234", 1.234},
      {"1e+06", 1e6},
      {"1.5E-3", 0.0015},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double seconds = -1.0;
    ASSERT_TRUE(ParseValueText(c.text, seconds));
    EXPECT_DOUBLE_EQ(seconds, c.seconds);
  }
}

TEST(ParseValueText, RefusesWhatIsNotAValue) {
  const char* const cases[] = {"",    "-1",  "+1",   ".5",  "x",     "1x",
                               "1e",  "1e+", "inf",  "nan", "1e999", "1e10",
                               "1:2", "1 s", "0x10", " 1"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    double seconds = -1.0;
    EXPECT_FALSE(ParseValueText(text, seconds));
    EXPECT_EQ(seconds, -1.0);
  }
  const std::string longDigits(200, '1');
  double seconds = 0.0;
  EXPECT_FALSE(ParseValueText(longDigits, seconds));
}

}  // namespace
}  // namespace kivreport
