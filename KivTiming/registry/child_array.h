// The children of a timer: a growable array of nodes held by value, in the
// order they were opened.
#ifndef KIVTIMING_REGISTRY_CHILD_ARRAY_H_
#define KIVTIMING_REGISTRY_CHILD_ARRAY_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kiv {

struct TimerNode;

// Sixteen bytes: the storage and two 32-bit counts. Growing the array moves
// the nodes with realloc(), which for a large array remaps its pages instead
// of copying them, and then re-points the parent links of the moved nodes'
// children. A node holds only integers and pointers, none of them to
// itself, so a move of its bytes is a move of the node.
class ChildArray {
 public:
  ChildArray() noexcept = default;
  ChildArray(ChildArray&& other) noexcept;
  ChildArray& operator=(ChildArray&& other) noexcept;
  ChildArray(const ChildArray&) = delete;
  ChildArray& operator=(const ChildArray&) = delete;
  ~ChildArray() {
    if (nodes_ != nullptr) clear();
  }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  TimerNode* data() noexcept { return nodes_; }
  const TimerNode* data() const noexcept { return nodes_; }

  // Defined after TimerNode, which they need whole.
  TimerNode* begin() noexcept;
  TimerNode* end() noexcept;
  const TimerNode* begin() const noexcept;
  const TimerNode* end() const noexcept;
  TimerNode& operator[](std::size_t index) noexcept;
  const TimerNode& operator[](std::size_t index) const noexcept;
  TimerNode& front() noexcept;
  TimerNode& back() noexcept;
  const TimerNode& front() const noexcept;
  const TimerNode& back() const noexcept;

  // Append()
  //
  // Moves `node` to the end and returns it there. May relocate the earlier
  // nodes. Throws std::bad_alloc, leaving the array as it was, when it
  // cannot grow.
  TimerNode& Append(TimerNode&& node);

  // AppendNew()
  //
  // Builds a node named `name` under `parent` at the end and returns it. The
  // node reads its start tick before any growth of the array. Throws
  // std::bad_alloc, leaving the array as it was, when the name cannot be
  // copied or the array cannot grow.
  TimerNode& AppendNew(std::string_view name, TimerNode* parent);

  // Destroys the last node (defined after TimerNode).
  void pop_back() noexcept;

  // Destroys every node and releases the storage.
  void clear() noexcept;

 private:
  void Grow();

  TimerNode* nodes_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};

// Where child storage comes from: realloc() and free() unless a test
// replaces them, so that allocation tests can count and fail the growth of
// children like any other allocation.
struct ChildStorage {
  void* (*reallocate)(void* block, std::size_t bytes) noexcept;
  void (*release)(void* block) noexcept;
};

// SetChildStorageForTesting()
//
// Installs `storage` (null members restore the C library's functions) and
// returns the functions installed before. Only call it while no child
// storage is held, or with functions that can free each other's blocks.
ChildStorage SetChildStorageForTesting(ChildStorage storage) noexcept;

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_CHILD_ARRAY_H_
