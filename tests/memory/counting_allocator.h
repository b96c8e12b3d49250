// A replacement of the global operator new for the memory tests, and with
// the GNU C library of malloc, calloc and realloc too: it tracks the bytes
// operator new has in use and, while armed, counts allocations and fails a
// chosen one.
#ifndef KIVTIMING_TESTS_MEMORY_COUNTING_ALLOCATOR_H_
#define KIVTIMING_TESTS_MEMORY_COUNTING_ALLOCATOR_H_

#include <cstddef>

namespace kiv::test_support {

// Whether malloc, calloc and realloc are counted and failed as well, so that
// the C library's own allocations (in fopen, in the locale machinery) fail
// too. Only the GNU C library lets a program replace them, and not under
// AddressSanitizer, which replaces them itself.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVTIMING_TEST_ASAN 1
#endif
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(KIVTIMING_TEST_ASAN)
#define KIVTIMING_TEST_FAILS_MALLOC 1
inline constexpr bool kFailsMalloc = true;
#else
#define KIVTIMING_TEST_FAILS_MALLOC 0
inline constexpr bool kFailsMalloc = false;
#endif

// ArmAllocationFailure()
//
// From now on counts allocations and makes the `n`-th one (1 for the next)
// fail: the throwing forms throw std::bad_alloc, the nothrow forms and
// malloc, calloc and realloc return nullptr (with errno ENOMEM). With `n` 0
// it only counts.
void ArmAllocationFailure(std::size_t n) noexcept;

struct AllocationCount {
  std::size_t allocations = 0;  // counted since arming
  bool failed = false;          // whether the chosen allocation was reached
};

// Disarm()
//
// Stops counting and failing, and says what happened while armed.
AllocationCount Disarm() noexcept;

// BytesInUse()
//
// Bytes asked of operator new and not yet deleted.
std::size_t BytesInUse() noexcept;

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_MEMORY_COUNTING_ALLOCATOR_H_
