// One timer of the timer tree: a name, two ticks and its place in the tree.
#ifndef KIVTIMING_REGISTRY_TIMER_NODE_H_
#define KIVTIMING_REGISTRY_TIMER_NODE_H_

#include <cstdint>

#include "platform/tick_source.h"
#include "registry/node_name.h"

namespace kiv {

// 40 bytes, trivially destructible: a node lives where the timer store
// (timer_store.h) placed it, never moves, and is released with the store's
// chunks. The children of a node, in order of opening, are the node right
// after it in the store when that node's parent is this one, and from there
// on each child's `nextSibling`.
struct TimerNode {
  NodeName name;
  std::int32_t startTick = 0;
  // 0 while the timer runs; the tick of the stop afterwards.
  std::int32_t stopTick = 0;
  // The node this one was opened under; none for the root.
  TimerNode* parent = nullptr;
  // The child opened after this one under the same parent, or none.
  TimerNode* nextSibling = nullptr;

  // A node with the empty name and no ticks under `parentNode`; the store
  // then gives it its name and start tick.
  explicit TimerNode(TimerNode* parentNode) noexcept : parent(parentNode) {}

  // Nodes stay where they were built.
  TimerNode(const TimerNode&) = delete;
  TimerNode& operator=(const TimerNode&) = delete;

  // StopNode()
  //
  // Stamps the current tick as the stop tick, also over an earlier stop.
  void StopNode() noexcept { stopTick = CurrentTick(); }

  // ElapsedSeconds()
  //
  // 0.0 while running; otherwise the wrapping 32-bit difference of the ticks
  // in seconds.
  double ElapsedSeconds() const noexcept {
    return ElapsedSeconds(startTick, stopTick);
  }
  static double ElapsedSeconds(std::int32_t start, std::int32_t stop) noexcept;
};

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_TIMER_NODE_H_
