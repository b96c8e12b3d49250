// Depth-first walk over a block's entries with an explicit stack.
#ifndef KIVREPORT_MODEL_TREE_WALK_H_
#define KIVREPORT_MODEL_TREE_WALK_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/report_model.h"

namespace kivreport {

// WalkTree()
//
// Calls enter(index, level) for each entry in pre-order, level 0 at the top,
// and leave(index, level) once all of that entry's children have been left.
// Uses a stack on the heap, so the depth of the tree costs no call stack.
template <typename Enter, typename Leave>
void WalkTree(const Block& block, Enter&& enter, Leave&& leave) {
  std::vector<std::int32_t> open;
  auto closeInnermost = [&] {
    const std::int32_t index = open.back();
    open.pop_back();
    leave(static_cast<std::size_t>(index), open.size());
  };
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const std::int32_t parent = block.entries[i].parent;
    while (!open.empty() && open.back() != parent) closeInnermost();
    enter(i, open.size());
    open.push_back(static_cast<std::int32_t>(i));
  }
  while (!open.empty()) closeInnermost();
}

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_TREE_WALK_H_
