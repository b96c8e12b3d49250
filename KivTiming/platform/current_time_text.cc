// The time text of the current calendar time, and the seam that lets tests
// fix that time. Shared by every platform's time text.
#include "platform/time_text.h"

namespace kiv {
namespace {

CalendarClock calendarClock = &SystemCalendarTime;

}  // namespace

std::string CurrentTimeText() {
  const std::time_t now = calendarClock();
  if (now == static_cast<std::time_t>(-1)) return kUnknownTimeText;
  return FormatTimeText(now);
}

CalendarClock SetCalendarClockForTesting(CalendarClock clock) noexcept {
  const CalendarClock previous = calendarClock;
  calendarClock = clock != nullptr ? clock : &SystemCalendarTime;
  return previous;
}

}  // namespace kiv
