// Sorting and trimming a block's tree.
#include "block_view.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "call_paths.h"

namespace kivreport {

// Works in four steps: self times and levels, filtered child lists, sorting, then a rebuild in
// pre-order with new parent indices. It relies on every parent standing before its children in the
// input.
Block ArrangeBlock(const Block& block, const ViewOptions& options) {
  const std::size_t size = block.entries.size();
  std::vector<double> self(size);
  std::vector<std::int32_t> level(size);
  for (std::size_t i = 0; i < size; ++i) {
    self[i] = block.entries[i].seconds;
  }
  // One forward pass is enough because a parent's level is set before any child reads it. An entry
  // of 4 s with children of 1.5 and 2 ends with a self time of 0.5.
  for (std::size_t i = 0; i < size; ++i) {
    const std::int32_t parent = block.entries[i].parent;
    if (parent < 0) {
      level[i] = 1;
      continue;
    }
    level[i] = level[static_cast<std::size_t>(parent)] + 1;
    self[static_cast<std::size_t>(parent)] -= block.entries[i].seconds;
  }

  // At 5 percent of an 8 s total the limit is 0.4; an entry of exactly 0.4 stays.
  const double limit =
      options.minSharePercent / 100.0 * TopLevelSeconds(block);
  // Index `size` stands for the top of the tree.
  std::vector<std::vector<std::int32_t>> children(size + 1);
  for (std::size_t i = 0; i < size; ++i) {
    const Entry& entry = block.entries[i];
    // A depth of 0 means no depth limit.
    if (options.depth > 0 && level[i] > options.depth) continue;
    if (options.minSharePercent > 0.0 && entry.seconds < limit) continue;
    children[entry.parent < 0 ? size : static_cast<std::size_t>(entry.parent)]
        .push_back(static_cast<std::int32_t>(i));
  }
  auto sortKey = [&](std::int32_t index) {
    const auto i = static_cast<std::size_t>(index);
    return options.sort == SortKey::kSelf ? self[i] : block.entries[i].seconds;
  };
  for (auto& siblings : children) {
    switch (options.sort) {
      case SortKey::kTree:
      case SortKey::kCount:
        break;
      case SortKey::kName:
        std::stable_sort(
            siblings.begin(), siblings.end(),
            [&](std::int32_t a, std::int32_t b) {
              return DisplayName(block.entries[static_cast<std::size_t>(a)].name) <
                     DisplayName(block.entries[static_cast<std::size_t>(b)].name);
            });
        break;
      default:
        // Largest first; the stable sort keeps equal entries in file order.
        std::stable_sort(siblings.begin(), siblings.end(),
                         [&](std::int32_t a, std::int32_t b) {
                           return sortKey(a) > sortKey(b);
                         });
    }
  }

  Block result;
  result.title = block.title;
  result.dateText = block.dateText;
  result.line = block.line;
  result.cutShort = block.cutShort;
  result.writtenWhileRunning = block.writtenWhileRunning;
  result.entries.reserve(size);
  // Pairs of an old index and its parent's new index; children only reach
  // the stack through a kept parent, so trimming takes their subtrees too.
  std::vector<std::pair<std::int32_t, std::int32_t>> stack;
  // Pushed in reverse, so the first sibling is popped first.
  for (auto it = children[size].rbegin(); it != children[size].rend(); ++it) {
    stack.emplace_back(*it, -1);
  }
  while (!stack.empty()) {
    // This must be a copy, since pop_back() destroys the pair.
    const auto [index, parent] = stack.back();
    stack.pop_back();
    Entry entry = block.entries[static_cast<std::size_t>(index)];
    // Old indices no longer hold once entries are dropped or moved.
    entry.parent = parent;
    const auto placed = static_cast<std::int32_t>(result.entries.size());
    result.entries.push_back(entry);
    const auto& below = children[static_cast<std::size_t>(index)];
    // Children go on top of the waiting siblings, so a whole subtree is placed before the next
    // sibling, which keeps pre-order.
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
      stack.emplace_back(*it, placed);
    }
  }
  return result;
}

}  // namespace kivreport
