// Storage and growth of a timer's children.
#include "registry/child_array.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "registry/timer_node.h"

namespace kiv {
namespace {

// Grows a timer's array of child nodes by doubling and repairs parent links when the block moves.
// Appending calls Grow() only when the array is full, and clear() destroys the nodes before it
// releases their block. Both reach memory through one file-wide pair of functions.
void* SystemReallocate(void* block, std::size_t bytes) noexcept {
  return std::realloc(block, bytes);
}
void SystemRelease(void* block) noexcept { std::free(block); }

ChildStorage storage = {&SystemReallocate, &SystemRelease};

}  // namespace

ChildStorage SetChildStorageForTesting(ChildStorage replacement) noexcept {
  const ChildStorage previous = storage;
  storage.reallocate = replacement.reallocate != nullptr
                           ? replacement.reallocate
                           : &SystemReallocate;
  storage.release =
      replacement.release != nullptr ? replacement.release : &SystemRelease;
  return previous;
}

// The block changes owner without moving, so the parent links of grandchildren stay valid; the
// source is left empty and reusable.
ChildArray::ChildArray(ChildArray&& other) noexcept
    : nodes_(std::exchange(other.nodes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ChildArray& ChildArray::operator=(ChildArray&& other) noexcept {
  if (this != &other) {
    clear();
    nodes_ = std::exchange(other.nodes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

TimerNode& ChildArray::AppendNew(std::string_view name, TimerNode* parent) {
  if (size_ < capacity_) {
    // The count rises only after construction, so a constructor that throws leaves the array
    // unchanged.
    TimerNode* slot = new (nodes_ + size_) TimerNode(name, parent);
    ++size_;
    return *slot;
  }
  // Stamped before the array grows, so the relocation counts toward the new
  // node.
  TimerNode node(name, parent);
  return Append(std::move(node));
}

TimerNode& ChildArray::Append(TimerNode&& node) {
  if (size_ == capacity_) Grow();
  TimerNode* slot = new (nodes_ + size_) TimerNode(std::move(node));
  ++size_;
  return *slot;
}

void ChildArray::Grow() {
  constexpr std::uint32_t kMostNodes =
      std::numeric_limits<std::uint32_t>::max();
  if (capacity_ == kMostNodes) throw std::bad_alloc();
  // Capacities run 1, 2, 4 and so on; from 2147483648, doubling would wrap to 0 in 32 bits, so the
  // limit 4294967295 is taken instead.
  const std::uint32_t capacity = capacity_ == 0               ? 1
                                 : capacity_ > kMostNodes / 2 ? kMostNodes
                                                              : 2 * capacity_;
  // The nodes are relocated as bytes (see the header); the cast says so.
  // Compared as a number: after a move the old pointer is no longer valid.
  const auto before = reinterpret_cast<std::uintptr_t>(nodes_);
  void* grown = storage.reallocate(static_cast<void*>(nodes_),
                                   std::size_t{capacity} * sizeof(TimerNode));
  // A failed realloc() leaves the old block intact, and nodes_ and capacity_ still describe it
  // here.
  if (grown == nullptr) throw std::bad_alloc();
  const bool moved = reinterpret_cast<std::uintptr_t>(grown) != before;
  nodes_ = static_cast<TimerNode*>(grown);
  capacity_ = capacity;
  if (!moved) return;
  // The count does not yet include the node being appended, so only constructed nodes are visited.
  // Grandchildren sit in blocks of their own, so links below them need no change.
  for (TimerNode& child : *this) {
    for (TimerNode& grandchild : child.children) grandchild.parent = &child;
  }
}

void ChildArray::clear() noexcept {
  if (nodes_ == nullptr) return;
  while (size_ > 0) pop_back();
  storage.release(static_cast<void*>(nodes_));
  nodes_ = nullptr;
  capacity_ = 0;
}

}  // namespace kiv
