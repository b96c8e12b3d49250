// Environment variables, the time zone and the process id for tests, on
// POSIX systems and on the Windows C runtime alike.
#ifndef KIVTIMING_TESTS_SUPPORT_ENVIRONMENT_H_
#define KIVTIMING_TESTS_SUPPORT_ENVIRONMENT_H_

namespace kiv::test_support {

// False on the Windows C runtime, which cannot hold a variable whose value is
// empty: setting one removes it. A host started with such a variable in its
// environment still sees it, but a test cannot make one in its own process.
#ifdef _WIN32
inline constexpr bool kEnvironmentHoldsEmptyValues = false;
#else
inline constexpr bool kEnvironmentHoldsEmptyValues = true;
#endif

// Sets `name` to `value` in the environment that getenv() reads.
void SetEnvironmentValue(const char* name, const char* value);

// Removes `name` from that environment; nothing happens when it is absent.
void RemoveEnvironmentVariable(const char* name);

// Makes the C runtime's local time follow `zone`, a POSIX TZ value of the
// plain "UTC" or "EST5" form, which both runtimes read the same way.
void UseTimeZone(const char* zone);

// The id of this process, for names that parallel test runs must not share.
long CurrentProcessId();

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_SUPPORT_ENVIRONMENT_H_
