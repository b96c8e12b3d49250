// The system calls of the report file on POSIX systems, reached through one
// table that tests may replace, as they replace the tick source.
#ifndef KIVTIMING_PLATFORM_SYSTEM_CALLS_H_
#define KIVTIMING_PLATFORM_SYSTEM_CALLS_H_

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace kiv {

// Each member has the meaning and the errno of the call it is named after;
// `fcntl` takes the integer argument of F_GETFL and F_SETFL.
struct SystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*fcntl)(int descriptor, int command, int argument);
  int (*fstat)(int descriptor, struct stat* status);
  int (*getrlimit)(int resource, struct rlimit* limit);
  ssize_t (*write)(int descriptor, const void* data, std::size_t size);
  ssize_t (*pread)(int descriptor, void* data, std::size_t size, off_t at);
  off_t (*lseek)(int descriptor, off_t offset, int whence);
  int (*ftruncate)(int descriptor, off_t length);
  int (*close)(int descriptor);
};

// The calls of the system itself.
extern const SystemCalls kSystemCalls;

namespace detail {
// kSystemCalls unless a test has installed others.
extern const SystemCalls* systemCalls;
}  // namespace detail

inline const SystemCalls& Sys() noexcept { return *detail::systemCalls; }

// SetSystemCallsForTesting()
//
// Replaces the calls with `calls` (nullptr restores kSystemCalls) and
// returns the table installed before. For tests that script faults.
const SystemCalls* SetSystemCallsForTesting(const SystemCalls* calls) noexcept;

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_SYSTEM_CALLS_H_
