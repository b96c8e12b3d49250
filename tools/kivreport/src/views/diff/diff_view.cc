// Diff rows and the regression gate.
#include "views/diff/diff_view.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "model/hidden_time.h"

namespace kivreport {
namespace {

// For a path found on one side only: whether the other side may hold it
// unseen, and the most it can have been there. The other side's match of
// the parent either has hidden time, or lists nothing below it, so that any
// children it had were all too short for a line.
struct Unseen {
  bool possible = false;
  double bound = 0.0;
};

Unseen UnseenBelow(const CallPathTable& other, std::int32_t otherParent) {
  if (otherParent < 0) return {};
  const CallPath& parent = other.paths()[static_cast<std::size_t>(otherParent)];
  if (parent.kind != EntryKind::kTimer) return {};
  const std::int32_t hidden =
      other.Find(otherParent, kHiddenName, EntryKind::kHidden);
  if (hidden >= 0) return {true, other.Over(hidden).max};
  if (parent.childTotal <= 0.0) return {true, other.Over(otherParent).max};
  return {};
}

// Rows for the paths of `side` that `matchOf` leaves unmatched, with the
// status they get when the other side may hold them unseen.
void AddUnmatched(const CallPathTable& side, const CallPathTable& other,
                  const std::vector<std::int32_t>& matchOf, bool sideIsNew,
                  std::vector<DiffRow>& rows) {
  const auto& paths = side.paths();
  std::vector<Unseen> unseen(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (matchOf[i] >= 0) continue;
    const std::int32_t parent = paths[i].parent;
    if (parent >= 0) {
      const auto p = static_cast<std::size_t>(parent);
      // Below a path that may be unseen, everything may be too.
      unseen[i] = matchOf[p] >= 0 ? UnseenBelow(other, matchOf[p]) : unseen[p];
    }
    DiffRow row;
    const double value = side.Over(static_cast<std::int32_t>(i)).mean;
    if (sideIsNew) {
      row.newPath = static_cast<std::int32_t>(i);
      row.newValue = value;
      row.status = unseen[i].possible ? DiffStatus::kPossiblyHiddenInOld
                                      : DiffStatus::kOnlyNew;
    } else {
      row.oldPath = static_cast<std::int32_t>(i);
      row.oldValue = value;
      row.status = unseen[i].possible ? DiffStatus::kPossiblyHiddenInNew
                                      : DiffStatus::kOnlyOld;
    }
    row.hiddenBound = unseen[i].bound;
    row.unreadable = paths[i].unreadable > 0;
    rows.push_back(row);
  }
}

}  // namespace

std::vector<DiffRow> BuildDiff(const CallPathTable& oldPaths,
                               const CallPathTable& newPaths) {
  const auto& olds = oldPaths.paths();
  const auto& news = newPaths.paths();
  // Parents come before children, so a parent's match is known in time.
  std::vector<std::int32_t> oldOfNew(news.size(), -1);
  std::vector<std::int32_t> newOfOld(olds.size(), -1);
  std::vector<DiffRow> rows;
  rows.reserve(news.size() + olds.size());
  for (std::size_t i = 0; i < news.size(); ++i) {
    const CallPath& path = news[i];
    const bool parentMatched =
        path.parent < 0 || oldOfNew[static_cast<std::size_t>(path.parent)] >= 0;
    if (!parentMatched) continue;
    const std::int32_t oldParent =
        path.parent < 0 ? -1 : oldOfNew[static_cast<std::size_t>(path.parent)];
    const std::int32_t match = oldPaths.Find(oldParent, path.name, path.kind);
    if (match < 0) continue;
    oldOfNew[i] = match;
    newOfOld[static_cast<std::size_t>(match)] = static_cast<std::int32_t>(i);
  }
  for (std::size_t i = 0; i < news.size(); ++i) {
    if (oldOfNew[i] < 0) continue;
    DiffRow row;
    row.newPath = static_cast<std::int32_t>(i);
    row.oldPath = oldOfNew[i];
    row.newValue = newPaths.Over(row.newPath).mean;
    row.oldValue = oldPaths.Over(row.oldPath).mean;
    row.unreadable = news[i].unreadable > 0 ||
                     olds[static_cast<std::size_t>(row.oldPath)].unreadable > 0;
    rows.push_back(row);
  }
  // New-only rows go among the matched ones in new-side order.
  std::vector<DiffRow> newOnly;
  AddUnmatched(newPaths, oldPaths, oldOfNew, true, newOnly);
  std::vector<DiffRow> merged;
  merged.reserve(rows.size() + newOnly.size());
  std::merge(
      rows.begin(), rows.end(), newOnly.begin(), newOnly.end(),
      std::back_inserter(merged),
      [](const DiffRow& a, const DiffRow& b) { return a.newPath < b.newPath; });
  AddUnmatched(oldPaths, newPaths, newOfOld, false, merged);
  std::stable_sort(merged.begin(), merged.end(),
                   [](const DiffRow& a, const DiffRow& b) {
                     return std::fabs(a.delta()) > std::fabs(b.delta());
                   });
  return merged;
}

std::size_t MarkGrowth(std::vector<DiffRow>& rows, const GrowthLimit& limit) {
  std::size_t count = 0;
  for (DiffRow& row : rows) {
    row.grew = false;
    if (row.newPath < 0 || row.unreadable) continue;
    const double before = row.status == DiffStatus::kPossiblyHiddenInOld
                              ? row.hiddenBound
                              : row.oldValue;
    const double growth = row.newValue - before;
    row.grew = growth > limit.minSeconds &&
               growth > before * limit.percent / 100.0 &&
               // The rounding of summed value texts is no growth.
               growth >= 0.0005;
    if (row.grew) ++count;
  }
  return count;
}

std::vector<std::string_view> DiffPathNames(const CallPathTable& oldPaths,
                                            const CallPathTable& newPaths,
                                            const DiffRow& row) {
  return row.newPath >= 0 ? newPaths.Names(row.newPath)
                          : oldPaths.Names(row.oldPath);
}

double DiffRatio(const DiffRow& row) {
  if (row.status != DiffStatus::kBoth || row.oldValue <= 0.0 ||
      row.unreadable) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return row.newValue / row.oldValue;
}

std::string_view DiffStatusName(DiffStatus status) {
  switch (status) {
    case DiffStatus::kOnlyOld:
      return "only_old";
    case DiffStatus::kOnlyNew:
      return "only_new";
    case DiffStatus::kPossiblyHiddenInOld:
      return "possibly_hidden_in_old";
    case DiffStatus::kPossiblyHiddenInNew:
      return "possibly_hidden_in_new";
    case DiffStatus::kBoth:
      break;
  }
  return "both";
}

}  // namespace kivreport
