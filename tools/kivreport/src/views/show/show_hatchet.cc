// The show command's export to Hatchet's literal format.
#include <algorithm>
#include <vector>

#include "views/hatchet_literal.h"
#include "views/show/show_writers.h"

namespace kivreport {

HatchetTree ShowHatchetTree(const Block& block) {
  HatchetTree tree;
  tree.metrics = {kHatchetInclusive, kHatchetExclusive};
  const std::size_t size = block.entries.size();
  // Seconds not covered by the children that are kept; a parent with a
  // child whose value is not known has no exclusive time to give.
  std::vector<double> self(size);
  std::vector<bool> selfUnknown(size, false);
  for (std::size_t i = 0; i < size; ++i) {
    const Entry& entry = block.entries[i];
    self[i] = entry.seconds;
    selfUnknown[i] = selfUnknown[i] || entry.unreadable;
    tree.AddNode(DisplayName(entry.name), entry.parent);
    if (entry.parent < 0) continue;
    const auto parent = static_cast<std::size_t>(entry.parent);
    self[parent] -= entry.seconds;
    if (entry.unreadable) selfUnknown[parent] = true;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (!block.entries[i].unreadable) {
      tree.values[2 * i] = block.entries[i].seconds;
    }
    if (!selfUnknown[i]) tree.values[2 * i + 1] = std::max(0.0, self[i]);
  }
  return tree;
}

void WriteHatchet(const Block& block, std::ostream& out) {
  WriteHatchetLiteral(ShowHatchetTree(block), out);
}

}  // namespace kivreport
