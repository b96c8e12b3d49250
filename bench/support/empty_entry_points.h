// Two empty functions with the shape of the timer entry points, exported from
// a shared library of their own: the floor of a call pair made by a host.
#ifndef KIVTIMING_BENCH_SUPPORT_EMPTY_ENTRY_POINTS_H_
#define KIVTIMING_BENCH_SUPPORT_EMPTY_ENTRY_POINTS_H_

// The same export and exception markings as the library's header.
#define KIVTIMING_BENCH_EMPTY_API __attribute__((visibility("default")))

extern "C" {

KIVTIMING_BENCH_EMPTY_API void EmptyStartTimer(const char* name) noexcept;
KIVTIMING_BENCH_EMPTY_API void EmptyStopTimer(const char* name) noexcept;

}  // extern "C"

#endif  // KIVTIMING_BENCH_SUPPORT_EMPTY_ENTRY_POINTS_H_
