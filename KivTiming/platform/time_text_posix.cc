// Time text from localtime_r, with fixed English names so that the host's
// locale never changes the header.
#include <cstdio>

#include "platform/time_text.h"

namespace kiv {
namespace {

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed",
                                 "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::time_t SystemCalendarTime() { return std::time(nullptr); }

std::string FormatTimeText(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return kUnknownTimeText;
  const long year = 1900L + local.tm_year;
  // The same range as the Windows runtime's calendar functions, so a report
  // reads the same wherever it was written.
  if (year < 1970 || year > 3000 || local.tm_wday < 0 || local.tm_wday > 6 ||
      local.tm_mon < 0 || local.tm_mon > 11) {
    return kUnknownTimeText;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %4ld\n",
                kDays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec, year);
  return text;
}

}  // namespace kiv
