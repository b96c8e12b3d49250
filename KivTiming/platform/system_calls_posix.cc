// The seam over the report file's system calls.
#include "platform/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

namespace kiv {

// Fills the default table with forwarders to the C library and holds the pointer through which
// Sys() reaches the installed table. Entries match the members of SystemCalls by position, so
// their order must follow the struct. The lambdas give open and fcntl, which are variadic, the
// fixed signatures the table needs.
const SystemCalls kSystemCalls = {
    [](const char* path, int flags, mode_t mode) {
      return ::open(path, flags, mode);
    },
    [](int descriptor, int command, int argument) {
      return ::fcntl(descriptor, command, argument);
    },
    [](int descriptor, struct stat* status) {
      return ::fstat(descriptor, status);
    },
    [](int resource, struct rlimit* limit) {
      return ::getrlimit(resource, limit);
    },
    [](int descriptor, const void* data, std::size_t size) {
      return ::write(descriptor, data, size);
    },
    [](int descriptor, void* data, std::size_t size, off_t at) {
      return ::pread(descriptor, data, size, at);
    },
    [](int descriptor, off_t offset, int whence) {
      return ::lseek(descriptor, offset, whence);
    },
    [](int descriptor, off_t length) { return ::ftruncate(descriptor, length); },
    [](int descriptor) { return ::close(descriptor); },
};

const SystemCalls* detail::systemCalls = &kSystemCalls;

const SystemCalls* SetSystemCallsForTesting(const SystemCalls* calls) noexcept {
  const SystemCalls* previous = detail::systemCalls;
  // Only the address is kept, so a replacement table must outlive its use.
  detail::systemCalls = calls != nullptr ? calls : &kSystemCalls;
  return previous;
}

}  // namespace kiv
