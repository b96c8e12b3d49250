// A walk over one subtree of a timer store in pre-order that keeps the depth
// of the node it stands on and reports each node whose subtree it leaves.
#ifndef KIVTIMING_REGISTRY_SUBTREE_WALK_H_
#define KIVTIMING_REGISTRY_SUBTREE_WALK_H_

#include <cstdint>

#include "registry/timer_store.h"

namespace kiv {

// Steps with TimerStore::Next() and climbs the parent links to find the
// depth: no recursion and no memory of its own, one visit per node and per
// closing.
class SubtreeWalk {
 public:
  // Stands on `top`, at `depth`.
  SubtreeWalk(const TimerStore& tree, const TimerNode& top,
              std::int32_t depth) noexcept
      : tree_(tree),
        top_(top),
        end_(TimerStore::SubtreeEnd(top)),
        node_(&top),
        next_(NextInSubtree(&top)),
        depth_(depth) {}

  // The node the walk stands on; nullptr once the subtree is done.
  const TimerNode* node() const noexcept { return node_; }
  std::int32_t depth() const noexcept { return depth_; }

  // Whether the node the walk stands on has children: the next node is one.
  bool HasChildren() const noexcept {
    return next_ != nullptr && next_->parent == node_;
  }

  // Advance()
  //
  // Moves to the next node of the subtree. When the node it stood on was the
  // last of one or more subtrees, first calls `closed(node, depth)` for the
  // roots of those subtrees that have children, deepest first.
  template <typename Closed>
  void Advance(Closed&& closed) {
    const TimerNode* next = next_;
    if (HasChildren()) {
      ++depth_;
    } else {
      const TimerNode* stop = next != nullptr ? next->parent : top_.parent;
      for (const TimerNode* open = node_->parent; open != stop;
           open = open->parent) {
        --depth_;
        closed(*open, depth_);
      }
    }
    node_ = next;
    if (next != nullptr) next_ = NextInSubtree(next);
  }

 private:
  const TimerNode* NextInSubtree(const TimerNode* node) const noexcept {
    const TimerNode* next = tree_.Next(node);
    return next != end_ ? next : nullptr;
  }

  const TimerStore& tree_;
  const TimerNode& top_;
  const TimerNode* end_;
  const TimerNode* node_;
  const TimerNode* next_;
  std::int32_t depth_;
};

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_SUBTREE_WALK_H_
