// A replacement of the global operator new for the memory tests: it tracks
// the bytes in use and, while armed, counts allocations and fails a chosen
// one.
#ifndef KIVTIMING_TESTS_MEMORY_COUNTING_ALLOCATOR_H_
#define KIVTIMING_TESTS_MEMORY_COUNTING_ALLOCATOR_H_

#include <cstddef>

namespace kiv::test_support {

// ArmAllocationFailure()
//
// From now on counts allocations and makes the `n`-th one (1 for the next)
// fail: the throwing forms throw std::bad_alloc, the nothrow forms return
// nullptr. With `n` 0 it only counts.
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
