// Diff rows and the regression gate.
#include "views/diff/diff_view.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>

#include "model/over_inputs.h"

namespace kivreport {
namespace {

constexpr double kNoBound = std::numeric_limits<double>::infinity();

// A ratio is marked where its range reaches more than 5 % beyond it.
constexpr double kRatioShare = 0.05;

// The range of the path's mean over all inputs of its side.
SecondsRange MeanRange(const InputFigures& figures, const CallPathTable& table,
                       std::int32_t path) {
  SecondsRange range = figures.TotalRange(path);
  const auto inputs = static_cast<double>(table.inputs().size());
  if (inputs <= 0.0) return SecondsRange{0.0, 0.0};
  *range.lower /= inputs;
  if (range.upper) *range.upper /= inputs;
  return range;
}

// The path's mean over all inputs of its side, an input that lacks it
// counting as 0.
double MeanOverAll(const CallPathTable& table, std::int32_t path) {
  const std::size_t inputs = table.inputs().size();
  if (inputs == 0) return 0.0;
  return table.paths()[static_cast<std::size_t>(path)].total /
         static_cast<double>(inputs);
}

// The paths one level below each path of a table.
std::vector<std::vector<std::int32_t>> ChildLists(const CallPathTable& table) {
  std::vector<std::vector<std::int32_t>> children(table.paths().size());
  for (std::size_t i = 0; i < table.paths().size(); ++i) {
    const std::int32_t parent = table.paths()[i].parent;
    if (parent >= 0) {
      children[static_cast<std::size_t>(parent)].push_back(
          static_cast<std::int32_t>(i));
    }
  }
  return children;
}

// For a path found on one side only: whether the other side may hold it
// unseen, and the most its mean can have been there.
struct Unseen {
  bool possible = false;
  double bound = 0.0;
};

// What the other side may hold unseen directly below `parent` (-1 for the
// top). Timers of 1 ms or less get no line, so in each input a path may
// hide in the parent's hidden time or, where the parent lists nothing below
// it, anywhere in its value; so may a child that a block cut short lost. At
// the top and under a placeholder nothing bounds their time.
Unseen UnseenBelow(const CallPathTable& other, const InputFigures& figures,
                   const std::vector<std::vector<std::int32_t>>& children,
                   std::int32_t parent) {
  if (parent < 0) return {true, kNoBound};
  const CallPath& p = other.paths()[static_cast<std::size_t>(parent)];
  if (p.kind != EntryKind::kTimer) return {true, kNoBound};
  // Per input of the parent, in its order: what its children hold, hidden
  // time included, and its hidden time (-1 where it has none).
  std::vector<double> below(p.perInput.size(), 0.0);
  std::vector<double> hidden(p.perInput.size(), -1.0);
  for (const std::int32_t c : children[static_cast<std::size_t>(parent)]) {
    const CallPath& child = other.paths()[static_cast<std::size_t>(c)];
    for (const InputTotal& each : child.perInput) {
      const auto at = static_cast<std::size_t>(
          std::lower_bound(p.perInput.begin(), p.perInput.end(), each.input,
                           [](const InputTotal& a, std::uint32_t input) {
                             return a.input < input;
                           }) -
          p.perInput.begin());
      if (at == p.perInput.size()) continue;
      below[at] += each.total;
      if (child.kind == EntryKind::kHidden) hidden[at] = each.total;
    }
  }
  Unseen unseen;
  for (std::size_t at = 0; at < p.perInput.size(); ++at) {
    // cutOff says that cut-short inputs lost children of the parent, not
    // which ones, so each cut-short input that holds it may have.
    const bool cut =
        p.cutOff > 0 && other.inputs()[p.perInput[at].input].cutShort;
    if (hidden[at] >= 0.0 || below[at] <= 0.0 || cut) unseen.possible = true;
  }
  // How much it may have held is what the ranges leave to a path the
  // parent's inputs lack: twice their hidden time (each timer of one tick
  // may have taken just under two), all of a parent that shows no split of
  // its time, and never more than the parent leaves after its children.
  unseen.bound = unseen.possible
                     ? figures.UnseenChildUpper(parent) /
                           static_cast<double>(other.inputs().size())
                     : 0.0;
  return unseen;
}

// Rows for the paths of `side` that `matchOf` leaves unmatched, with the
// status they get when the other side may hold them unseen.
void AddUnmatched(const CallPathTable& side, const CallPathTable& other,
                  const InputFigures& otherFigures,
                  const std::vector<std::vector<std::int32_t>>& otherChildren,
                  const std::vector<std::int32_t>& matchOf, bool sideIsNew,
                  std::vector<DiffRow>& rows) {
  const auto& paths = side.paths();
  std::vector<Unseen> unseen(paths.size());
  // Siblings share what the other side may hold below their parent.
  std::unordered_map<std::int32_t, Unseen> below;
  auto unseenBelow = [&](std::int32_t otherParent) {
    const auto found = below.find(otherParent);
    if (found != below.end()) return found->second;
    const Unseen result =
        UnseenBelow(other, otherFigures, otherChildren, otherParent);
    below.emplace(otherParent, result);
    return result;
  };
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (matchOf[i] >= 0) continue;
    const std::int32_t parent = paths[i].parent;
    if (parent < 0) {
      unseen[i] = unseenBelow(-1);
    } else {
      const auto p = static_cast<std::size_t>(parent);
      // Below a path that may be unseen, everything may be too.
      unseen[i] = matchOf[p] >= 0 ? unseenBelow(matchOf[p]) : unseen[p];
    }
    DiffRow row;
    const double value = MeanOverAll(side, static_cast<std::int32_t>(i));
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

// For the new hidden-time path `path`: what the old listed timers beside it
// lost, which may be calls that now got no line and lie in it.
double ListedBound(const CallPathTable& oldPaths,
                   const CallPathTable& newPaths,
                   const std::vector<std::vector<std::int32_t>>& oldChildren,
                   const std::vector<std::int32_t>& oldOfNew,
                   const std::vector<std::int32_t>& newOfOld,
                   std::int32_t path) {
  const CallPath& hidden = newPaths.paths()[static_cast<std::size_t>(path)];
  if (hidden.kind != EntryKind::kHidden || hidden.parent < 0) return 0.0;
  const std::int32_t oldParent =
      oldOfNew[static_cast<std::size_t>(hidden.parent)];
  if (oldParent < 0) return 0.0;
  double lost = 0.0;
  for (const std::int32_t s : oldChildren[static_cast<std::size_t>(oldParent)]) {
    if (oldPaths.paths()[static_cast<std::size_t>(s)].kind !=
        EntryKind::kTimer) {
      continue;
    }
    const std::int32_t now = newOfOld[static_cast<std::size_t>(s)];
    const double after = now >= 0 ? MeanOverAll(newPaths, now) : 0.0;
    lost += std::max(0.0, MeanOverAll(oldPaths, s) - after);
  }
  return lost;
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
  const InputFigures oldFigures(oldPaths);
  const InputFigures newFigures(newPaths);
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
    row.newValue = MeanOverAll(newPaths, row.newPath);
    row.oldValue = MeanOverAll(oldPaths, row.oldPath);
    row.unreadable = news[i].unreadable > 0 ||
                     olds[static_cast<std::size_t>(row.oldPath)].unreadable > 0;
    row.oldRange = MeanRange(oldFigures, oldPaths, row.oldPath);
    row.newRange = MeanRange(newFigures, newPaths, row.newPath);
    rows.push_back(row);
  }
  // New-only rows go among the matched ones in new-side order.
  const std::vector<std::vector<std::int32_t>> oldChildren =
      ChildLists(oldPaths);
  std::vector<DiffRow> newOnly;
  AddUnmatched(newPaths, oldPaths, oldFigures, oldChildren, oldOfNew, true,
               newOnly);
  std::vector<DiffRow> merged;
  merged.reserve(rows.size() + newOnly.size());
  std::merge(
      rows.begin(), rows.end(), newOnly.begin(), newOnly.end(),
      std::back_inserter(merged),
      [](const DiffRow& a, const DiffRow& b) { return a.newPath < b.newPath; });
  AddUnmatched(oldPaths, newPaths, newFigures, ChildLists(newPaths), newOfOld,
               false, merged);
  for (DiffRow& row : merged) {
    // A side that lacks the path holds none of it, or up to what it may
    // hold unseen.
    const SecondsRange unseen{0.0, std::isinf(row.hiddenBound)
                                       ? std::optional<double>()
                                       : row.hiddenBound};
    if (row.oldPath < 0) {
      row.newRange = MeanRange(newFigures, newPaths, row.newPath);
      if (row.status == DiffStatus::kPossiblyHiddenInOld) row.oldRange = unseen;
    }
    if (row.newPath < 0) {
      row.oldRange = MeanRange(oldFigures, oldPaths, row.oldPath);
      if (row.status == DiffStatus::kPossiblyHiddenInNew) row.newRange = unseen;
    }
    if (row.newPath < 0) continue;
    row.listedBound = ListedBound(oldPaths, newPaths, oldChildren, oldOfNew,
                                  newOfOld, row.newPath);
  }
  std::stable_sort(merged.begin(), merged.end(),
                   [](const DiffRow& a, const DiffRow& b) {
                     return std::fabs(a.delta()) > std::fabs(b.delta());
                   });
  return merged;
}

std::size_t MarkGrowth(std::vector<DiffRow>& rows, const GrowthLimit& limit) {
  const auto passes = [&limit](double before, double after) {
    const double growth = after - before;
    return growth > limit.minSeconds &&
           growth > before * limit.percent / 100.0 &&
           // The rounding of summed value texts is no growth.
           growth >= 0.0005;
  };
  std::size_t count = 0;
  for (DiffRow& row : rows) {
    row.grew = false;
    row.mayHaveGrown = false;
    if (row.newPath < 0 || row.unreadable || UnboundedInOld(row)) continue;
    row.grew = passes(OldBound(row), *row.newRange.lower);
    if (row.grew) {
      ++count;
    } else {
      const double most =
          row.newRange.upper.value_or(std::numeric_limits<double>::infinity());
      row.mayHaveGrown = passes(*row.oldRange.lower, most);
    }
  }
  return count;
}

double OldBound(const DiffRow& row) {
  const double seen = row.status == DiffStatus::kPossiblyHiddenInOld
                          ? row.hiddenBound
                          : row.oldRange.upper.value_or(kNoBound);
  return seen + row.listedBound;
}

SecondsRange DiffRatioRange(const DiffRow& row) {
  SecondsRange range;
  if (std::isnan(DiffRatio(row))) return range;
  range.lower = row.oldRange.upper && *row.oldRange.upper > 0.0
                    ? *row.newRange.lower / *row.oldRange.upper
                    : 0.0;
  if (*row.oldRange.lower > 0.0 && row.newRange.upper) {
    range.upper = *row.newRange.upper / *row.oldRange.lower;
  }
  return range;
}

bool RatioMayBeLow(const DiffRow& row) {
  const double ratio = DiffRatio(row);
  if (std::isnan(ratio)) return false;
  const SecondsRange range = DiffRatioRange(row);
  return !range.upper || *range.upper > ratio * (1.0 + kRatioShare);
}

bool RatioMayBeHigh(const DiffRow& row) {
  const double ratio = DiffRatio(row);
  if (std::isnan(ratio)) return false;
  const SecondsRange range = DiffRatioRange(row);
  return !range.lower || *range.lower < ratio * (1.0 - kRatioShare);
}

bool UnboundedInOld(const DiffRow& row) {
  return row.newPath >= 0 && std::isinf(OldBound(row));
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
