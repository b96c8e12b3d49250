// The diff command's view: per call path means of two sets of inputs side by
// side, and the regression gate over them.
#ifndef KIVREPORT_VIEWS_DIFF_DIFF_VIEW_H_
#define KIVREPORT_VIEWS_DIFF_DIFF_VIEW_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/call_paths.h"
#include "model/seconds_range.h"

namespace kivreport {

// Where a diff row's path was found.
enum class DiffStatus {
  kBoth,
  kOnlyOld,
  kOnlyNew,
  // Found in the new inputs only, while the old ones may hold it unseen:
  // they have hidden time under its parent, list nothing below it or lost
  // its children to a cut, or it is at the top or under a placeholder,
  // where nothing shows the time of timers of 1 ms or less. It may have
  // been there with such entries.
  kPossiblyHiddenInOld,
  kPossiblyHiddenInNew,
};

struct DiffRow {
  // Path in the old and in the new table; -1 on the side that lacks it.
  std::int32_t oldPath = -1;
  std::int32_t newPath = -1;
  // The path's mean over all inputs of that side, an input that lacks it
  // counting as 0 (its total when a side is one block), so that sides of
  // different numbers of inputs (ranks) compare evenly; 0 on the side that
  // lacks it.
  double oldValue = 0.0;
  double newValue = 0.0;
  DiffStatus status = DiffStatus::kBoth;
  // For a path possibly hidden on one side: the most its mean can have been
  // there (InputFigures::UnseenChildUpper()): twice the hidden time it would
  // be part of, or the parent's value where the parent lists nothing below
  // it, never more than the parent leaves after its children. Infinite
  // where nothing bounds it: at the top and under a placeholder, which have
  // no value of their own.
  double hiddenBound = 0.0;
  // For a hidden-time row: the most of the old listed children's time under
  // the same parent that may now lie in it, as calls that got a line before
  // and none now: the sum of what each of them lost (all of it for one the
  // new inputs lack).
  double listedBound = 0.0;
  // True when some entry of the path on either side has a value that could
  // not be read, so the values leave it out.
  bool unreadable = false;
  // The ranges that hold the path's true mean on each side, averaged as
  // the values are (InputFigures::TotalRange() over the side's inputs). On
  // a side that lacks the path: 0 to hiddenBound where it may hold it
  // unseen, else 0.
  SecondsRange oldRange{0.0, 0.0};
  SecondsRange newRange{0.0, 0.0};
  // Set by MarkGrowth() when the path grew beyond the gate's limits for
  // certain (its new lower end above its old upper end by more), and
  // mayHaveGrown when its ranges leave that possible but not certain.
  bool grew = false;
  bool mayHaveGrown = false;
  double delta() const { return newValue - oldValue; }
};

// BuildDiff()
//
// Matches paths by their names and kinds from the top down. Rows come
// largest absolute delta first; equal deltas keep new-side order, then
// old-only paths in their order.
std::vector<DiffRow> BuildDiff(const CallPathTable& oldPaths,
                               const CallPathTable& newPaths);

// A regression gate: a path fails it when it grew by more than `percent`
// and by more than `minSeconds`.
struct GrowthLimit {
  double percent = 0.0;
  double minSeconds = 0.0;
};

// MarkGrowth()
//
// Sets `grew` on the rows whose growth is certain to pass `limit`, and
// returns how many there are: the new range's lower end exceeds OldBound()
// by more than the limit. Sets `mayHaveGrown` on the others whose new
// upper end exceeds the old lower end by more than the limit. A new path
// grew from nothing; a path with unreadable values, or one that nothing
// bounds in the old inputs, is not measured.
std::size_t MarkGrowth(std::vector<DiffRow>& rows, const GrowthLimit& limit);

// OldBound()
//
// The most the row's path can have been in the old inputs: the upper end
// of its old range (hiddenBound for a path possibly hidden there) plus
// listedBound. Infinite where nothing bounds it.
double OldBound(const DiffRow& row);

// True for a row of the new inputs that the gate cannot measure because
// nothing bounds what the old inputs may hold of it unseen.
bool UnboundedInOld(const DiffRow& row);

// What every writer of the diff takes: the paths of both sides, the rows
// that BuildDiff() made of them and, when the gate was asked for, its limit
// (MarkGrowth() has then marked the rows).
struct DiffView {
  const CallPathTable& oldPaths;
  const CallPathTable& newPaths;
  std::vector<DiffRow> rows;
  std::optional<GrowthLimit> limit;
};

// The row's path as names from the top down, from whichever side has it.
std::vector<std::string_view> DiffPathNames(const CallPathTable& oldPaths,
                                            const CallPathTable& newPaths,
                                            const DiffRow& row);

// The ratio of new over old, or NaN where it has no meaning: for a path on
// one side only, with unreadable values, or with an old value of 0.
double DiffRatio(const DiffRow& row);

// DiffRatioRange()
//
// The range that holds the true ratio, new over old, from the sides'
// ranges: both ends open where DiffRatio() has no meaning, the upper end
// open where the old lower end is 0.
SecondsRange DiffRatioRange(const DiffRow& row);

// True when the true ratio may lie above (`low`) or below (`high`) the
// ratio shown by more than 5 % of it.
bool RatioMayBeLow(const DiffRow& row);
bool RatioMayBeHigh(const DiffRow& row);

// "both", "only_old", "only_new", "possibly_hidden_in_old" or
// "possibly_hidden_in_new".
std::string_view DiffStatusName(DiffStatus status);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_DIFF_DIFF_VIEW_H_
