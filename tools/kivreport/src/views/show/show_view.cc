// Sorting and trimming a block's tree.
#include "views/show/show_view.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/hidden_time.h"

namespace kivreport {

Block ArrangeBlock(const Block& block, const ViewOptions& options) {
  const std::size_t size = block.entries.size();
  std::vector<double> self(size);
  std::vector<std::int32_t> level(size);
  for (std::size_t i = 0; i < size; ++i) {
    self[i] = block.entries[i].seconds;
  }
  for (std::size_t i = 0; i < size; ++i) {
    const std::int32_t parent = block.entries[i].parent;
    if (parent < 0) {
      level[i] = 1;
      continue;
    }
    level[i] = level[static_cast<std::size_t>(parent)] + 1;
    self[static_cast<std::size_t>(parent)] -= block.entries[i].seconds;
  }

  const double limit = options.minSharePercent / 100.0 * TopLevelSeconds(block);
  // The kept children of each entry in one array, entry i's at
  // [first[i], first[i + 1]); index `size` stands for the top of the tree.
  auto kept = [&](std::size_t i) {
    return (options.depth <= 0 || level[i] <= options.depth) &&
           (options.minSharePercent <= 0.0 ||
            block.entries[i].seconds >= limit);
  };
  auto slot = [&](std::size_t i) {
    const std::int32_t parent = block.entries[i].parent;
    return parent < 0 ? size : static_cast<std::size_t>(parent);
  };
  // Counted two places on, so that filling moves each start to the end.
  std::vector<std::size_t> first(size + 3, 0);
  for (std::size_t i = 0; i < size; ++i) {
    if (kept(i)) ++first[slot(i) + 2];
  }
  for (std::size_t i = 2; i < first.size(); ++i) first[i] += first[i - 1];
  std::vector<std::int32_t> children(first.back());
  // Entries come in file order, so each range fills in file order.
  for (std::size_t i = 0; i < size; ++i) {
    if (kept(i)) children[first[slot(i) + 1]++] = static_cast<std::int32_t>(i);
  }
  auto begin = [&](std::size_t i) {
    return children.begin() + static_cast<std::ptrdiff_t>(first[i]);
  };
  auto end = [&](std::size_t i) {
    return children.begin() + static_cast<std::ptrdiff_t>(first[i + 1]);
  };

  auto sortKey = [&](std::int32_t index) {
    const auto i = static_cast<std::size_t>(index);
    return options.sort == SortKey::kSelf ? self[i] : block.entries[i].seconds;
  };
  for (std::size_t parent = 0; parent <= size; ++parent) {
    switch (options.sort) {
      case SortKey::kTree:
      case SortKey::kCount:
        break;
      case SortKey::kName:
        std::stable_sort(
            begin(parent), end(parent), [&](std::int32_t a, std::int32_t b) {
              return DisplayName(
                         block.entries[static_cast<std::size_t>(a)].name) <
                     DisplayName(
                         block.entries[static_cast<std::size_t>(b)].name);
            });
        break;
      default:
        std::stable_sort(begin(parent), end(parent),
                         [&](std::int32_t a, std::int32_t b) {
                           return sortKey(a) > sortKey(b);
                         });
    }
  }

  Block result = EmptyCopy(block);
  result.entries.reserve(size);
  // Pairs of an old index and its parent's new index; children only reach
  // the stack through a kept parent, so trimming takes their subtrees too.
  std::vector<std::pair<std::int32_t, std::int32_t>> stack;
  for (auto it = end(size); it != begin(size);) stack.emplace_back(*--it, -1);
  while (!stack.empty()) {
    const auto [index, parent] = stack.back();
    stack.pop_back();
    Entry entry = block.entries[static_cast<std::size_t>(index)];
    entry.parent = parent;
    const auto placed = static_cast<std::int32_t>(result.entries.size());
    result.entries.push_back(entry);
    const auto i = static_cast<std::size_t>(index);
    for (auto it = end(i); it != begin(i);) stack.emplace_back(*--it, placed);
  }
  return result;
}

Block ShowBlock(const Block& chosen, const ViewOptions& options) {
  Block block = WithHiddenTime(chosen);
  // The file's order untrimmed needs no second copy of a large block.
  if (options.sort != SortKey::kTree || options.depth > 0 ||
      options.minSharePercent > 0.0) {
    block = ArrangeBlock(block, options);
  }
  return block;
}

}  // namespace kivreport
