// The local date and time in the fixed 24-character form of the report
// header, followed by a newline.
#ifndef KIVTIMING_PLATFORM_TIME_TEXT_H_
#define KIVTIMING_PLATFORM_TIME_TEXT_H_

#include <ctime>
#include <string>

namespace kiv {

// Written when the time cannot be read or formatted. It keeps the length and
// shape of a real time text so that the rules under the header stay as long
// as they are for any other header.
inline constexpr char kUnknownTimeText[] = "??? ??? ?? ??:??:?? ????\n";

// FormatTimeText()
//
// `when` as local time, "Www Mmm dd hh:mm:ss yyyy\n" (25 bytes), with English
// day and month names whatever the locale. A one-digit day is padded the way
// the platform's C runtime pads it: "Sep  9" on POSIX, "Sep 09" on Windows.
// Years outside 1970 to 3000, and times the C library cannot convert, give
// kUnknownTimeText.
std::string FormatTimeText(std::time_t when);

using CalendarClock = std::time_t (*)();

// SystemCalendarTime()
//
// The C runtime's current calendar time, in seconds since 1970-01-01 00:00:00
// UTC, or -1 when it cannot be read. Each platform's time text defines it.
std::time_t SystemCalendarTime();

// CurrentTimeText()
//
// FormatTimeText() of the current calendar time (or of the clock installed by
// SetCalendarClockForTesting()). A clock that fails (returns -1) gives
// kUnknownTimeText.
std::string CurrentTimeText();

// SetCalendarClockForTesting()
//
// Replaces the calendar clock (nullptr restores the real one) and returns the
// clock installed before.
CalendarClock SetCalendarClockForTesting(CalendarClock clock) noexcept;

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_TIME_TEXT_H_
