// Counting and indexing the children of a timer.
#include "registry/child_range.h"

namespace kiv {

// Walks the nextSibling links from the first child, since the range stores neither count nor tail.
// An empty range has size 0, while back() and indexing need an existing child.
std::size_t ChildRange::size() const noexcept {
  std::size_t count = 0;
  for (const TimerNode* node = first_; node != nullptr;
       node = node->nextSibling) {
    ++count;
  }
  return count;
}

const TimerNode& ChildRange::back() const noexcept {
  KIV_ASSERT(first_ != nullptr, "ChildRange::back() of no children");
  const TimerNode* node = first_;
  while (node->nextSibling != nullptr) node = node->nextSibling;
  return *node;
}

const TimerNode& ChildRange::operator[](std::size_t index) const noexcept {
  const TimerNode* node = first_;
  // Index 2 takes two steps; the null test ends the walk if the children run out first.
  for (; index > 0 && node != nullptr; --index) node = node->nextSibling;
  KIV_ASSERT(node != nullptr, "ChildRange::operator[] past the last child");
  return *node;
}

}  // namespace kiv
