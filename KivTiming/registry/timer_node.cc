// Operations of the timer tree.
#include "registry/timer_node.h"

#include <utility>

#include "platform/tick_source.h"

namespace kiv {

TimerNode::TimerNode(std::string_view nodeName, TimerNode* parentNode)
    : name(nodeName), parent(parentNode) {
  // Read last, so the copy of the name is not timed.
  startTick = CurrentTick();
}

TimerNode::TimerNode(TimerNode&& other) noexcept
    : name(std::move(other.name)),
      startTick(other.startTick),
      stopTick(other.stopTick),
      parent(other.parent),
      children(std::move(other.children)) {
  AdoptChildren();
}

TimerNode& TimerNode::operator=(TimerNode&& other) noexcept {
  if (this != &other) {
    // Move the old subtree out first so that it is destroyed by the
    // non-recursive destructor below, not by the array's own.
    TimerNode old(std::move(*this));
    name = std::move(other.name);
    startTick = other.startTick;
    stopTick = other.stopTick;
    parent = other.parent;
    children = std::move(other.children);
    AdoptChildren();
  }
  return *this;
}

void TimerNode::AdoptChildren() noexcept {
  for (TimerNode& child : children) child.parent = this;
}

TimerNode::~TimerNode() {
  // Pop leaves from the deepest last child upward. Each popped node has no
  // children left, so its own destructor returns at once: no recursion, no
  // allocation, one visit per node.
  TimerNode* node = this;
  while (true) {
    if (!node->children.empty()) {
      node = &node->children.back();
    } else if (node == this) {
      return;
    } else {
      node = node->parent;
      node->children.pop_back();
    }
  }
}

TimerNode& TimerNode::OpenChild(std::string_view childName) {
  return children.AppendNew(childName, this);
}

void TimerNode::StopNode() noexcept { stopTick = CurrentTick(); }

double TimerNode::ElapsedSeconds(std::int32_t start,
                                 std::int32_t stop) noexcept {
  if (stop == 0) return 0.0;
  // Subtract in unsigned arithmetic: the difference wraps modulo 2^32 like
  // the ticks themselves.
  const auto ticks = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(stop) - static_cast<std::uint32_t>(start));
  return static_cast<double>(ticks) / 1000.0;
}

const TimerNode* NextSibling(const TimerNode* node) noexcept {
  const TimerNode* parent = node->parent;
  if (parent == nullptr) return nullptr;
  const TimerNode* next = node + 1;
  return next != parent->children.data() + parent->children.size() ? next
                                                                   : nullptr;
}

const TimerNode* NextInPreOrder(const TimerNode* node,
                                const TimerNode* top) noexcept {
  if (!node->children.empty()) return &node->children.front();
  while (node != top) {
    if (const TimerNode* sibling = NextSibling(node)) return sibling;
    node = node->parent;
  }
  return nullptr;
}

const TimerNode* TimerNode::FindByName(std::string_view wanted) const noexcept {
  const NameMatcher matcher(wanted);
  if (matcher.Matches(name)) return this;
  // Scans one array of siblings at a time, climbing by the parent links when
  // an array is done: pre-order without a stack.
  const TimerNode* parentNode = this;
  const TimerNode* node = children.data();
  const TimerNode* end = node + children.size();
  while (true) {
    if (node == end) {
      if (parentNode == this) return nullptr;
      node = parentNode + 1;
      parentNode = parentNode->parent;
      end = parentNode->children.data() + parentNode->children.size();
      continue;
    }
    if (matcher.Matches(node->name)) return node;
    if (!node->children.empty()) {
      parentNode = node;
      end = node->children.data() + node->children.size();
      node = node->children.data();
      continue;
    }
    ++node;
  }
}

}  // namespace kiv
