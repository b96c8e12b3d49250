// The children of one timer, in order of opening, as a range.
#ifndef KIVTIMING_REGISTRY_CHILD_RANGE_H_
#define KIVTIMING_REGISTRY_CHILD_RANGE_H_

#include <cstddef>
#include <iterator>

#include "platform/assertion.h"
#include "registry/timer_node.h"

namespace kiv {

// ChildRange
//
// The children of one node, followed through their sibling links.
class ChildRange {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TimerNode;
    using difference_type = std::ptrdiff_t;
    using pointer = const TimerNode*;
    using reference = const TimerNode&;

    explicit iterator(const TimerNode* node) noexcept : node_(node) {}
    reference operator*() const noexcept { return *node_; }
    pointer operator->() const noexcept { return node_; }
    iterator& operator++() noexcept {
      node_ = node_->nextSibling;
      return *this;
    }
    bool operator==(const iterator& other) const noexcept {
      return node_ == other.node_;
    }
    bool operator!=(const iterator& other) const noexcept {
      return node_ != other.node_;
    }

   private:
    const TimerNode* node_;
  };

  explicit ChildRange(const TimerNode* first) noexcept : first_(first) {}
  iterator begin() const noexcept { return iterator(first_); }
  iterator end() const noexcept { return iterator(nullptr); }
  bool empty() const noexcept { return first_ == nullptr; }
  // Counts the children: one step per child.
  std::size_t size() const noexcept;
  const TimerNode& front() const noexcept {
    KIV_ASSERT(first_ != nullptr, "ChildRange::front() of no children");
    return *first_;
  }
  // The last child and the one at `index`: one step per child before it.
  // There must be such a child.
  const TimerNode& back() const noexcept;
  const TimerNode& operator[](std::size_t index) const noexcept;

 private:
  const TimerNode* first_;
};

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_CHILD_RANGE_H_
