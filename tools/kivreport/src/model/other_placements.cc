// The other readings of entries whose place is in doubt.
#include "model/other_placements.h"

#include <algorithm>

namespace kivreport {

std::vector<std::vector<InputUpper>> OtherPlacementUppers(
    const CallPathTable& table) {
  const auto& paths = table.paths();
  const auto& placements = table.doubtfulPlacements();
  std::vector<std::vector<InputUpper>> added(paths.size());
  if (placements.empty()) return added;
  // The chain of running placeholders from the top: chain[j] is the path
  // of j of them, chain[0] the top (-1).
  std::vector<std::int32_t> chain{-1};
  for (;;) {
    const std::int32_t next =
        table.Find(chain.back(), kRunningName, EntryKind::kRunning);
    if (next < 0) break;
    chain.push_back(next);
  }
  // The other paths of each placement, parents' before children's.
  std::vector<std::vector<std::int32_t>> others(placements.size());
  for (std::size_t k = 0; k < placements.size(); ++k) {
    const DoubtfulPlacement& placement = placements[k];
    const CallPath& path = paths[static_cast<std::size_t>(placement.path)];
    std::vector<std::int32_t>& here = others[k];
    const auto add = [&](std::int32_t other) {
      if (other < 0 || other == placement.path ||
          here.size() >= kMostOtherPlacements ||
          std::find(here.begin(), here.end(), other) != here.end()) {
        return;
      }
      here.push_back(other);
    };
    // Below a running timer at its listed parent's depth.
    const auto parentDepth = static_cast<std::size_t>(path.length - 1);
    if (placement.ownDoubt && parentDepth >= 1 && parentDepth < chain.size()) {
      add(table.Find(chain[parentDepth], path.name, path.kind));
    }
    // With its parent, wherever the other readings put that.
    if (placement.parent >= 0) {
      for (const std::int32_t parent :
           others[static_cast<std::size_t>(placement.parent)]) {
        add(table.Find(parent, path.name, path.kind));
      }
    }
    for (const std::int32_t other : here) {
      std::vector<InputUpper>& to = added[static_cast<std::size_t>(other)];
      if (to.empty() || to.back().input != placement.input) {
        InputUpper first;
        first.input = placement.input;
        to.push_back(first);
      }
      to.back().upper += placement.upper;
    }
  }
  return added;
}

}  // namespace kivreport
