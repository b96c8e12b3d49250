// The environment shims on top of each C runtime's own calls.
#include "support/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace kiv::test_support {

#ifdef _WIN32

void SetEnvironmentValue(const char* name, const char* value) {
  // An empty value would remove the variable and turn the test around.
  if (*value == '\0') {
    ADD_FAILURE() << "the Windows C runtime cannot set " << name
                  << " to an empty value";
  }
  _putenv_s(name, value);
}

void RemoveEnvironmentVariable(const char* name) { _putenv_s(name, ""); }

void UseTimeZone(const char* zone) {
  _putenv_s("TZ", zone);
  _tzset();
}

long CurrentProcessId() { return _getpid(); }

#else

void SetEnvironmentValue(const char* name, const char* value) {
  setenv(name, value, 1);
}

void RemoveEnvironmentVariable(const char* name) { unsetenv(name); }

void UseTimeZone(const char* zone) {
  setenv("TZ", zone, 1);
  tzset();
}

long CurrentProcessId() { return static_cast<long>(getpid()); }

#endif

}  // namespace kiv::test_support
