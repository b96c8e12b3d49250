// Summary rows: statistics, filtering and order.
#include "views/summary/summary_view.h"

#include <algorithm>

namespace kivreport {
namespace {

// Turns the merged paths into summary rows: it decides which paths to keep, finds those whose self
// time cannot be known, makes a row for each kept path, orders the rows and finally links each one
// to its parent's row. Tree and name order come from a walk of the kept paths; the other keys sort
// finished rows by the figure chosen here. The linking must come last, because sorting moves the
// rows and would leave earlier indices stale. The filter relies on parents standing before their
// children in the path list.
double SortValue(const CallPathTable& paths, const SummaryRow& row,
                 SortKey key) {
  const CallPath& path = paths.paths()[static_cast<std::size_t>(row.path)];
  switch (key) {
    case SortKey::kSelf:
      return row.self;
    case SortKey::kCount:
      return static_cast<double>(path.count);
    case SortKey::kMean:
      return row.mean;
    case SortKey::kMax:
      return path.max;
    // Keys without a case of their own sort by total. Tree and name order do not get here, since
    // BuildSummary() takes them from TreeOrder().
    default:
      return path.total;
  }
}

// Paths in pre-order without recursion, siblings in order of first
// appearance or, with `byName`, alphabetically.
std::vector<std::int32_t> TreeOrder(const CallPathTable& paths,
                                    const std::vector<bool>& kept,
                                    bool byName) {
  const auto& all = paths.paths();
  // The extra last slot holds the top-level paths: with 5 paths they are in `children[5]`.
  std::vector<std::vector<std::int32_t>> children(all.size() + 1);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!kept[i]) continue;
    const std::int32_t parent = all[i].parent;
    children[parent < 0 ? all.size() : static_cast<std::size_t>(parent)]
        .push_back(static_cast<std::int32_t>(i));
  }
  if (byName) {
    for (auto& siblings : children) {
      // Stable, so siblings with the same display name keep their order of first appearance.
      std::stable_sort(
          siblings.begin(), siblings.end(),
          [&](std::int32_t a, std::int32_t b) {
            return DisplayName(all[static_cast<std::size_t>(a)].name) <
                   DisplayName(all[static_cast<std::size_t>(b)].name);
          });
    }
  }
  std::vector<std::int32_t> order;
  // Pushed in reverse so that the first sibling is on top. With roots A and B, A is popped first
  // and its children go above B, so the whole of A's subtree is listed before B.
  std::vector<std::int32_t> stack(children[all.size()].rbegin(),
                                  children[all.size()].rend());
  while (!stack.empty()) {
    const std::int32_t path = stack.back();
    stack.pop_back();
    order.push_back(path);
    const auto& below = children[static_cast<std::size_t>(path)];
    stack.insert(stack.end(), below.rbegin(), below.rend());
  }
  return order;
}

}  // namespace

std::vector<SummaryRow> BuildSummary(const CallPathTable& paths,
                                     const ViewOptions& options) {
  const auto& all = paths.paths();
  // Parents come first, so a parent's verdict is known before its
  // children's.
  std::vector<bool> kept(all.size(), false);
  // The limit is a share of the whole run, not of the parent as `row.share` is: 25 percent of 80 s
  // is 20 s, and a path of exactly 20 s is kept.
  const double limit = options.minSharePercent / 100.0 * paths.rootTotal();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CallPath& path = all[i];
    // Dropping a path drops everything below it, so a kept path's parent always has a row. A depth
    // or share of 0 or less means no limit.
    kept[i] =
        (path.parent < 0 || kept[static_cast<std::size_t>(path.parent)]) &&
        (options.depth <= 0 || path.length <= options.depth) &&
        (options.minSharePercent <= 0.0 || path.total >= limit);
  }

  std::vector<bool> selfUnknown(all.size(), false);
  // Looks at all paths, not just the kept ones: a filtered child that could not be read still
  // leaves its parent's self time unknown.
  for (const CallPath& path : all) {
    if (path.unreadable > 0 && path.parent >= 0) {
      selfUnknown[static_cast<std::size_t>(path.parent)] = true;
    }
  }

  const InputFigures figures(paths);
  const std::vector<SecondsRange> selfRanges = figures.SelfRanges();
  std::vector<SummaryRow> rows;
  rows.reserve(all.size());
  auto addRow = [&](std::int32_t index) {
    const CallPath& path = all[static_cast<std::size_t>(index)];
    const double parentTotal =
        path.parent < 0 ? paths.rootTotal()
                        : all[static_cast<std::size_t>(path.parent)].total;
    SummaryRow row;
    row.path = index;
    row.self = paths.SelfSeconds(index);
    const std::size_t readable = path.count - path.unreadable;
    // A path with no entries at all is not unknown; its mean is simply 0.
    row.valuesUnknown = path.count > 0 && readable == 0;
    row.selfUnknown =
        row.valuesUnknown || selfUnknown[static_cast<std::size_t>(index)];
    // Unreadable entries are left out of the divisor: 8 s over 5 entries, one of them unreadable,
    // gives a mean of 2 s.
    row.mean = readable > 0 ? path.total / static_cast<double>(readable) : 0.0;
    row.share = parentTotal > 0.0 ? path.total / parentTotal : 0.0;
    row.over = figures.Over(index);
    row.selfRange = selfRanges[static_cast<std::size_t>(index)];
    rows.push_back(row);
  };
  if (options.sort == SortKey::kTree || options.sort == SortKey::kName) {
    for (std::int32_t index :
         TreeOrder(paths, kept, options.sort == SortKey::kName)) {
      addRow(index);
    }
  } else {
    // Rows start in order of first appearance, which the stable sort below then keeps for equal
    // keys.
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (kept[i]) addRow(static_cast<std::int32_t>(i));
    }
  }

  if (options.sort != SortKey::kTree && options.sort != SortKey::kName) {
    // The comparison puts the largest figure first.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const SummaryRow& a, const SummaryRow& b) {
                       return SortValue(paths, a, options.sort) >
                              SortValue(paths, b, options.sort);
                     });
  }

  // Inverts the final order: if path 0 ends up in row 2, its children get `parentRow` 2. After
  // sorting by a figure a parent may stand below its child, so users of the rows cannot rely on
  // parents coming first.
  std::vector<std::int32_t> rowOfPath(all.size(), -1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rowOfPath[static_cast<std::size_t>(rows[r].path)] =
        static_cast<std::int32_t>(r);
  }
  for (SummaryRow& row : rows) {
    const std::int32_t parent = all[static_cast<std::size_t>(row.path)].parent;
    row.parentRow =
        parent < 0 ? -1 : rowOfPath[static_cast<std::size_t>(parent)];
  }
  return rows;
}

}  // namespace kivreport
