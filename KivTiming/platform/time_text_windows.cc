// Time text from the Windows C runtime's _time64 and _ctime64, whose form is
// fixed and whose names are English whatever the locale.
#include <time.h>

#include <cstring>

#include "platform/time_text.h"

namespace kiv {
namespace {

static_assert(sizeof(std::time_t) == sizeof(__time64_t),
              "time_t must be the runtime's 64-bit calendar time");

// The runtime checks its range (1970 to 3000) on the UTC time, so a zone's
// offset can carry the local year just outside it. Those texts are replaced
// too, so the same times are unknown here as on the other platforms.
bool YearIsSupported(const char* text) {
  int year = 0;
  for (int i = 20; i < 24; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    year = year * 10 + (text[i] - '0');
  }
  return year >= 1970 && year <= 3000;
}

}  // namespace

std::time_t SystemCalendarTime() { return _time64(nullptr); }

std::string FormatTimeText(std::time_t when) {
  const __time64_t calendarTime = when;
  const char* text = _ctime64(&calendarTime);
  if (text == nullptr || std::strlen(text) != sizeof kUnknownTimeText - 1 ||
      !YearIsSupported(text)) {
    return kUnknownTimeText;
  }
  return text;
}

}  // namespace kiv
