// The open timers, innermost on top: the path from the root down to the
// timer that the next start nests under.
#ifndef KIVTIMING_REGISTRY_OPEN_TIMER_STACK_H_
#define KIVTIMING_REGISTRY_OPEN_TIMER_STACK_H_

#include <cstddef>
#include <vector>

#include "registry/timer_node.h"

namespace kiv {

// One open timer and the child it gained last, which the next child opened
// under it links to.
struct OpenTimer {
  explicit OpenTimer(TimerNode& openNode) noexcept : node(&openNode) {}
  TimerNode* node;
  TimerNode* lastChild = nullptr;
};

// Holds non-owning pointers into the tree, whose nodes never move.
class OpenTimerStack {
 public:
  bool empty() const noexcept { return timers_.empty(); }
  std::size_t size() const noexcept { return timers_.size(); }
  TimerNode& top() const noexcept { return *timers_.back().node; }
  OpenTimer& topEntry() noexcept { return timers_.back(); }

  // Makes room for one more entry, so that a Push() right after it cannot
  // fail. Throws std::bad_alloc when memory runs out.
  void ReserveOneMore() {
    // Grow geometrically: reserving exactly one more would reallocate on
    // every push.
    if (timers_.size() == timers_.capacity()) {
      timers_.reserve(timers_.empty() ? 16 : 2 * timers_.capacity());
    }
  }
  // Whether a Push() can be made without ReserveOneMore().
  bool HasRoomForOneMore() const noexcept {
    return timers_.size() != timers_.capacity();
  }
  void Push(TimerNode& node) noexcept { timers_.emplace_back(node); }
  void Pop() noexcept { timers_.pop_back(); }

 private:
  std::vector<OpenTimer> timers_;
};

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_OPEN_TIMER_STACK_H_
