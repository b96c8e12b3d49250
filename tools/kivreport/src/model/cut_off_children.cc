// The entries whose subtree a cut-short block leaves unfinished.
#include "model/cut_off_children.h"

#include <cstddef>
#include <cstdint>

namespace kivreport {

std::vector<bool> ChildrenMayBeCutOff(const Block& block) {
  std::vector<bool> cutOff(block.entries.size(), false);
  if (!block.cutShort || block.entries.empty()) return cutOff;
  // In pre-order the last entry holds the last line read. Lines after it
  // can only be "Unaccounted" lines of it and its ancestors, innermost
  // first: one read for an ancestor shows that everything below it ended
  // before the cut.
  std::vector<std::int32_t> chain;
  for (auto e = static_cast<std::int32_t>(block.entries.size() - 1); e >= 0;
       e = block.entries[static_cast<std::size_t>(e)].parent) {
    chain.push_back(e);
  }
  std::size_t open = chain.size();
  for (std::size_t c = chain.size(); c-- > 0;) {
    if (block.entries[static_cast<std::size_t>(chain[c])].unaccounted > 0.0) {
      open = chain.size() - 1 - c;
      break;
    }
  }
  // chain runs from the last entry up; the `open` outermost ones are open.
  for (std::size_t c = chain.size() - open; c < chain.size(); ++c) {
    cutOff[static_cast<std::size_t>(chain[c])] = true;
  }
  return cutOff;
}

}  // namespace kivreport
