// The show command's export to Hatchet's literal format.
#include <optional>
#include <vector>

#include "model/entry_ranges.h"
#include "views/hatchet_literal.h"
#include "views/show/show_writers.h"

namespace kivreport {

HatchetTree ShowHatchetTree(const Block& block) {
  HatchetTree tree;
  tree.metrics = {kHatchetInclusive, kHatchetExclusive, kHatchetInclusiveLower,
                  kHatchetInclusiveUpper};
  const std::size_t metrics = tree.metrics.size();
  const std::size_t size = block.entries.size();
  // Seconds of the children that are kept; a parent with a child whose
  // value is not known has no exclusive time to give.
  std::vector<double> covered(size, 0.0);
  std::vector<bool> selfUnknown(size, false);
  for (std::size_t i = 0; i < size; ++i) {
    const Entry& entry = block.entries[i];
    selfUnknown[i] = selfUnknown[i] || entry.unreadable;
    tree.AddNode(DisplayName(entry.name), entry.parent);
    if (entry.parent < 0) continue;
    const auto parent = static_cast<std::size_t>(entry.parent);
    covered[parent] += entry.seconds;
    if (entry.unreadable) selfUnknown[parent] = true;
  }
  const std::vector<SecondsRange> ranges = EntryRanges(block);
  for (std::size_t i = 0; i < size; ++i) {
    std::optional<double>* values = &tree.values[i * metrics];
    if (!block.entries[i].unreadable) values[0] = block.entries[i].seconds;
    if (!selfUnknown[i]) {
      values[1] = ExclusiveSeconds(block.entries[i].seconds, covered[i]);
    }
    // An open end is not known.
    values[2] = ranges[i].lower;
    values[3] = ranges[i].upper;
  }
  AddUnreadableRests(tree);
  return tree;
}

void WriteHatchet(const Block& block, std::ostream& out) {
  WriteHatchetLiteral(ShowHatchetTree(block), out);
}

}  // namespace kivreport
