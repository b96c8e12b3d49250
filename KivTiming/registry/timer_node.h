// One timer of the timer tree: a name, two ticks and the timers opened inside
// it, held by value in the order they were opened.
#ifndef KIVTIMING_REGISTRY_TIMER_NODE_H_
#define KIVTIMING_REGISTRY_TIMER_NODE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "registry/child_array.h"
#include "registry/node_name.h"

namespace kiv {

// 48 bytes: a million timers at depth 1 take about 48 MB.
struct TimerNode {
  NodeName name;
  std::int32_t startTick = 0;
  // 0 while the timer runs; the tick of the stop afterwards.
  std::int32_t stopTick = 0;
  // The node this one was opened under; none for the root. Kept pointing at
  // the parent's current storage when the parent is relocated, so that the
  // walks below can climb without a stack of their own.
  TimerNode* parent = nullptr;
  ChildArray children;

  // CreateNode()
  //
  // A running node named `name` under `parent`, stamped with the current
  // tick after the name has been copied.
  TimerNode(std::string_view nodeName, TimerNode* parentNode);

  // Relocation moves a subtree and re-points its children at the new place;
  // it never allocates, so growing `children` never copies a subtree.
  TimerNode(TimerNode&& other) noexcept;
  TimerNode& operator=(TimerNode&& other) noexcept;

  // Subtrees are never duplicated.
  TimerNode(const TimerNode&) = delete;
  TimerNode& operator=(const TimerNode&) = delete;

  // Destroys the subtree without recursion, however deep it is.
  ~TimerNode();

  // OpenChild()
  //
  // Appends a running child named `childName` and returns it. Its start tick
  // is read before the append, so the append counts toward the child. On
  // allocation failure `children` is left as it was.
  TimerNode& OpenChild(std::string_view childName);

  // StopNode()
  //
  // Stamps the current tick as the stop tick, also over an earlier stop.
  void StopNode() noexcept;

  // ElapsedSeconds()
  //
  // 0.0 while running; otherwise the wrapping 32-bit difference of the ticks
  // in seconds.
  double ElapsedSeconds() const noexcept {
    return ElapsedSeconds(startTick, stopTick);
  }
  static double ElapsedSeconds(std::int32_t start, std::int32_t stop) noexcept;

  // FindByName()
  //
  // The first node of this subtree, in pre-order (this node first), whose
  // name is exactly `wanted`; nullptr when none is.
  const TimerNode* FindByName(std::string_view wanted) const noexcept;

 private:
  void AdoptChildren() noexcept;
};

inline TimerNode* ChildArray::begin() noexcept { return nodes_; }
inline TimerNode* ChildArray::end() noexcept { return nodes_ + size_; }
inline const TimerNode* ChildArray::begin() const noexcept { return nodes_; }
inline const TimerNode* ChildArray::end() const noexcept {
  return nodes_ + size_;
}
inline TimerNode& ChildArray::operator[](std::size_t index) noexcept {
  return nodes_[index];
}
inline const TimerNode& ChildArray::operator[](
    std::size_t index) const noexcept {
  return nodes_[index];
}
inline TimerNode& ChildArray::front() noexcept { return nodes_[0]; }
inline TimerNode& ChildArray::back() noexcept { return nodes_[size_ - 1]; }
inline void ChildArray::pop_back() noexcept {
  --size_;
  nodes_[size_].~TimerNode();
}
inline const TimerNode& ChildArray::front() const noexcept { return nodes_[0]; }
inline const TimerNode& ChildArray::back() const noexcept {
  return nodes_[size_ - 1];
}

// NextInPreOrder()
//
// The node after `node` in a pre-order walk of the subtree of `top`, or
// nullptr after its last node. Uses the parent links, so the walk needs no
// memory of its own.
const TimerNode* NextInPreOrder(const TimerNode* node,
                                const TimerNode* top) noexcept;

// NextSibling()
//
// The child opened after `node` under the same parent, or nullptr.
const TimerNode* NextSibling(const TimerNode* node) noexcept;

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_TIMER_NODE_H_
