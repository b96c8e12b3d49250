// The room a name's calls of 1 ms or less may take below parents that do
// not list it.
#include "views/summary/unseen_name_calls.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "model/tree_walk.h"

namespace kivreport {
namespace {

using RowList = std::vector<std::size_t>;

void SortUnique(RowList& rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

}  // namespace

std::vector<double> AddUnseenNameCalls(
    const CallPathTable& paths, const InputFigures& figures,
    const std::vector<std::size_t>& rowOfPath, std::size_t rowCount,
    std::vector<std::vector<double>>& uppers) {
  const auto& all = paths.paths();
  std::vector<double> added(rowCount, 0.0);
  // The timer rows by the parents they are listed under: a named timer at
  // a depth; a placeholder at a depth, which may be any timer there; and
  // any parent at a depth, which a placeholder there may be.
  std::map<std::pair<std::int32_t, std::string_view>, RowList> byParent;
  std::map<std::int32_t, RowList> byPlaceholder;
  std::map<std::int32_t, RowList> byDepth;
  std::vector<std::string_view> nameOfRow(rowCount);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CallPath& path = all[i];
    if (path.kind != EntryKind::kTimer || path.parent < 0) continue;
    const CallPath& parent = all[static_cast<std::size_t>(path.parent)];
    const std::size_t row = rowOfPath[i];
    nameOfRow[row] = path.name;
    if (parent.kind == EntryKind::kTimer) {
      byParent[{parent.length, parent.name}].push_back(row);
    } else {
      byPlaceholder[parent.length].push_back(row);
    }
    byDepth[parent.length].push_back(row);
  }
  for (auto& each : byParent) SortUnique(each.second);
  for (auto& each : byPlaceholder) SortUnique(each.second);
  for (auto& each : byDepth) SortUnique(each.second);

  // How many paths of each row are open on the walk, so that a parent
  // below a path of the name is known.
  std::vector<std::size_t> open(rowCount, 0);
  const RowList none;
  // The path whose room a row got last, so that a row listed both under a
  // timer's name and under a placeholder at its depth gets it once.
  std::vector<std::int32_t> lastParent(rowCount, -1);
  const auto rowsAt = [&](const auto& map, const auto& key) {
    const auto found = map.find(key);
    return found == map.end() ? &none : &found->second;
  };
  const auto enter = [&](std::int32_t top) {
    const CallPath& parent = all[static_cast<std::size_t>(top)];
    ++open[rowOfPath[static_cast<std::size_t>(top)]];
    std::array<const RowList*, 2> candidates{&none, &none};
    if (parent.kind == EntryKind::kTimer) {
      candidates = {rowsAt(byParent, std::make_pair(parent.length,
                                                     parent.name)),
                    rowsAt(byPlaceholder, parent.length)};
    } else if (parent.kind != EntryKind::kHidden) {
      candidates[0] = rowsAt(byDepth, parent.length);
    }
    for (const RowList* rows : candidates) {
      for (const std::size_t row : *rows) {
        if (lastParent[row] == top) continue;
        lastParent[row] = top;
        // Nested in the name, or a path of the name there: InputFigures::
        // Of() of that path holds the room already.
        if (open[row] > 0) continue;
        if (paths.Find(top, nameOfRow[row], EntryKind::kTimer) >= 0) continue;
        for (std::size_t slot = 0; slot < parent.perInput.size(); ++slot) {
          const double room = figures.UnseenChildUpperAt(top, slot);
          uppers[row][parent.perInput[slot].input] += room;
          added[row] += room;
        }
      }
    }
  };
  WalkPaths(paths, enter, [&](std::int32_t path) {
    --open[rowOfPath[static_cast<std::size_t>(path)]];
  });
  return added;
}

}  // namespace kivreport
