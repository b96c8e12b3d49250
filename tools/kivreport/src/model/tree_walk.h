// Depth-first walks over a block's entries and over a table's call paths,
// with an explicit stack.
#ifndef KIVREPORT_MODEL_TREE_WALK_H_
#define KIVREPORT_MODEL_TREE_WALK_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/call_paths.h"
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

// WalkPaths()
//
// Calls enter(path) for each path of `paths` before the paths below it,
// siblings in the table's order, and leave(path) once all of those have
// been left. Paths are stored parents first but not in pre-order, so the
// walk keeps their children and a stack on the heap: the depth of the tree
// costs no call stack.
template <typename Enter, typename Leave>
void WalkPaths(const CallPathTable& paths, Enter&& enter, Leave&& leave) {
  const auto& all = paths.paths();
  std::vector<std::vector<std::int32_t>> children(all.size() + 1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::int32_t parent = all[i].parent;
    children[parent < 0 ? all.size() : static_cast<std::size_t>(parent)]
        .push_back(static_cast<std::int32_t>(i));
  }
  // A path to enter, or ~path once its children have all been left.
  std::vector<std::int32_t> stack(children[all.size()].rbegin(),
                                  children[all.size()].rend());
  while (!stack.empty()) {
    const std::int32_t top = stack.back();
    stack.pop_back();
    if (top < 0) {
      leave(~top);
      continue;
    }
    enter(top);
    const auto at = static_cast<std::size_t>(top);
    stack.push_back(~top);
    stack.insert(stack.end(), children[at].rbegin(), children[at].rend());
  }
}

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_TREE_WALK_H_
