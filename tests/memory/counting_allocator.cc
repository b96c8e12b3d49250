// Every form of the global operator new and delete, on the C library's own
// allocator; and malloc, calloc and realloc where they can be replaced.
#include "memory/counting_allocator.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

#if KIVTIMING_TEST_FAILS_MALLOC
// The GNU C library's allocator under names a replaced malloc leaves alone.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
#endif

namespace kiv::test_support {
namespace {

// Goes past the malloc defined below, where there is one. Through it one operator new would count
// twice: with n = 2 the very first new would be 1 in Allocate and 2 in malloc, and fail.
void* SystemMalloc(std::size_t size) noexcept {
#if KIVTIMING_TEST_FAILS_MALLOC
  return __libc_malloc(size);
#else
  return std::malloc(size);
#endif
}

bool armed = false;
// One-based like count.allocations, which is raised before the two are compared; 0 therefore
// matches no allocation.
std::size_t failAt = 0;
AllocationCount count;
// Kept up whether armed or not, since a block may be taken before arming and released after
// Disarm(). The replaced malloc, calloc and realloc leave it alone.
std::size_t inUse = 0;

// Whether this allocation is the one to fail.
bool ShouldFail() noexcept {
  if (!armed) return false;
  ++count.allocations;
  // Equality fails a single allocation per arming: with failAt 2 the first succeeds, the second
  // fails and the third succeeds again, so code that recovers can allocate. Counting goes on after
  // the failure.
  if (failAt == 0 || count.allocations != failAt) return false;
  count.failed = true;
  return true;
}

// Each block starts with a header that records the size asked for and the
// address malloc gave, so that any alignment works on any C runtime.
struct Header {
  // What free() must be given, as the caller's address lies further into the block.
  void* base;
  std::size_t size;
};

// Asks for room for the header and the worst shift, then rounds up past the header. With a 16-byte
// Header, size 100 and alignment 64, it asks for 180 bytes; from base 0x1010 the first candidate
// is 0x1020, the caller gets 0x1040 and the header sits at 0x1030.
void* AllocateUnchecked(std::size_t size, std::size_t alignment) noexcept {
  // The header lies directly below the returned address, so that address must be aligned well
  // enough for Header too, even when the caller asks for less.
  if (alignment < alignof(std::max_align_t)) {
    alignment = alignof(std::max_align_t);
  }
  void* base = SystemMalloc(size + sizeof(Header) + alignment);
  if (base == nullptr) return nullptr;
  const std::uintptr_t first =
      reinterpret_cast<std::uintptr_t>(base) + sizeof(Header);
  // The mask rounds up correctly only for a power of two.
  const std::uintptr_t aligned = (first + alignment - 1) & ~(alignment - 1);
  Header* header = reinterpret_cast<Header*>(aligned) - 1;
  header->base = base;
  header->size = size;
  // Adds the size asked for, without header and padding, so that Release can take off exactly the
  // same number.
  inUse += size;
  return reinterpret_cast<void*>(aligned);
}

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  // Decided before any block is taken, so a failed allocation leaves inUse as it was.
  if (ShouldFail()) return nullptr;
  return AllocateUnchecked(size, alignment);
}

// Every form of operator delete ends here. The header supplies size and base, so the size and
// alignment arguments of those forms are not needed; the pointer must come from AllocateUnchecked.
void Release(void* memory) noexcept {
  if (memory == nullptr) return;
  const Header* header = static_cast<Header*>(memory) - 1;
  inUse -= header->size;
  std::free(header->base);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* memory = Allocate(size, alignment);
  // Throws at once, without calling a new-handler or trying again; a second try would succeed and
  // hide the chosen failure.
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

void ArmAllocationFailure(std::size_t n) noexcept {
  count = AllocationCount();
  failAt = n;
  armed = true;
}

AllocationCount Disarm() noexcept {
  armed = false;
  // The count stays readable until the next arming resets it.
  return count;
}

std::size_t BytesInUse() noexcept { return inUse; }

}  // namespace kiv::test_support

#if KIVTIMING_TEST_FAILS_MALLOC
// The C library's allocations count and fail like operator new's. free()
// stays the library's own, which takes blocks of __libc_malloc.
namespace kiv::test_support {
namespace {
bool ShouldFailC() noexcept {
  if (!ShouldFail()) return false;
  errno = ENOMEM;
  return true;
}
}  // namespace
}  // namespace kiv::test_support

extern "C" void* malloc(std::size_t size) {
  return kiv::test_support::ShouldFailC() ? nullptr : __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  return kiv::test_support::ShouldFailC() ? nullptr : __libc_calloc(count, size);
}
// A failure returns before the library sees the block, so the old block stays valid and owned by
// the caller, as C requires of realloc.
extern "C" void* realloc(void* block, std::size_t size) {
  return kiv::test_support::ShouldFailC() ? nullptr : __libc_realloc(block, size);
}
#endif

using kiv::test_support::Allocate;
using kiv::test_support::AllocateOrThrow;
using kiv::test_support::kPlain;
using kiv::test_support::Release;

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateOrThrow(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateOrThrow(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t align,
                   const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align,
                     const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(align));
}

void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  Release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  Release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  Release(memory);
}
// The nothrow forms of delete are called by a new (std::nothrow) expression whose constructor
// throws.
void operator delete(void* memory, std::align_val_t,
                     const std::nothrow_t&) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::align_val_t,
                       const std::nothrow_t&) noexcept {
  Release(memory);
}
