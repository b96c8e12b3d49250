/*
 * Checks the 25-byte time text against known instants, at both ends of the supported years, with a
 * failing clock and with the real one. The fixture sets the time zone to UTC, so the expected
 * texts hold on any machine; one test switches zones to show that local time is used.
 */
#include "platform/time_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "support/environment.h"
#include "support/registry_fixture.h"

namespace kiv {
namespace {

class TimeTextTest : public test_support::RegistryTest {};

// `text` with its '_' replaced by the runtime's pad of a one-digit day.
std::string WithDayPad(std::string text) {
  for (char& c : text) {
    if (c == '_') c = test_support::kDayPad;
  }
  return text;
}

TEST_F(TimeTextTest, FormatsLocalTimeInTheFixedForm) {
  struct Case {
    std::int64_t when;
    // A '_' stands where the runtimes pad a one-digit day differently.
    const char* text;
  } cases[] = {
      {0, "Thu Jan _1 00:00:00 1970\n"},
      {test_support::kReportTime, test_support::kReportTimeText},
      {1797956614, "Tue Dec 22 16:23:34 2026\n"},
      {32535215999, "Wed Dec 31 23:59:59 3000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    EXPECT_EQ(FormatTimeText(static_cast<std::time_t>(c.when)),
              WithDayPad(c.text));
  }
}

TEST_F(TimeTextTest, TimesOutsideTheSupportedYearsAreUnknown) {
  // One second before 1970, one second after the last time accepted above, and a value far beyond
  // both.
  for (std::int64_t when :
       {std::int64_t{-1}, std::int64_t{32535216000}, std::int64_t{INT64_MAX}}) {
    SCOPED_TRACE(when);
    EXPECT_STREQ(FormatTimeText(static_cast<std::time_t>(when)).c_str(),
                 kUnknownTimeText);
  }
}

TEST_F(TimeTextTest, FailingClockGivesTheUnknownText) {
  SetCalendarClockForTesting([]() -> std::time_t { return -1; });
  EXPECT_EQ(CurrentTimeText(), kUnknownTimeText);
  // Equal in length to a real time text, which keeps the rules of a report header the same.
  EXPECT_EQ(std::string(kUnknownTimeText).size(), 25u);
}

TEST_F(TimeTextTest, RealClockGivesTheFixedFormOfTheCurrentTime) {
  SetCalendarClockForTesting(nullptr);
  // The second may change during the call, so the text may match the reading before it or the one
  // after.
  const std::time_t before = std::time(nullptr);
  const std::string text = CurrentTimeText();
  const std::time_t after = std::time(nullptr);
  ASSERT_NE(text, kUnknownTimeText);
  ASSERT_EQ(text.size(), 25u);
  // Position 8 is left out, because a one-digit day may be padded with a space or a zero.
  for (std::size_t at : {3, 7, 10, 19}) EXPECT_EQ(text[at], ' ') << at;
  for (std::size_t at : {13, 16}) EXPECT_EQ(text[at], ':') << at;
  EXPECT_EQ(text.back(), '\n');
  // The time of the call, whatever year the machine's clock shows.
  EXPECT_TRUE(text == FormatTimeText(before) || text == FormatTimeText(after))
      << text;
}

TEST_F(TimeTextTest, FollowsTheLocalTimeZone) {
  test_support::UseTimeZone("EST5");
  // The epoch is still 1969 there: before the supported years.
  EXPECT_STREQ(FormatTimeText(0).c_str(), kUnknownTimeText);
  // A day after the epoch is midnight of January 2 in UTC, and five hours earlier is 19:00 on
  // January 1.
  EXPECT_EQ(FormatTimeText(86400), WithDayPad("Thu Jan _1 19:00:00 1970\n"));
}

}  // namespace
}  // namespace kiv
