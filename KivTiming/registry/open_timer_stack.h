// The open timers, innermost on top: the path from the root down to the
// timer that the next start nests under.
#ifndef KIVTIMING_REGISTRY_OPEN_TIMER_STACK_H_
#define KIVTIMING_REGISTRY_OPEN_TIMER_STACK_H_

#include <cstddef>
#include <vector>

#include "registry/timer_node.h"

namespace kiv {

// Holds non-owning pointers into the tree. Only the top node ever gains
// children, so no node referred to here is ever relocated.
class OpenTimerStack {
 public:
  bool empty() const noexcept { return nodes_.empty(); }
  std::size_t size() const noexcept { return nodes_.size(); }
  TimerNode& top() const noexcept { return *nodes_.back(); }

  // Makes room for one more entry, so that a Push() right after it cannot
  // fail. Throws std::bad_alloc when memory runs out.
  void ReserveOneMore() {
    // Grow geometrically: reserving exactly one more would reallocate on
    // every push.
    if (nodes_.size() == nodes_.capacity()) {
      nodes_.reserve(nodes_.empty() ? 16 : 2 * nodes_.capacity());
    }
  }
  void Push(TimerNode& node) noexcept { nodes_.push_back(&node); }
  void Pop() noexcept { nodes_.pop_back(); }

 private:
  std::vector<TimerNode*> nodes_;
};

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_OPEN_TIMER_STACK_H_
