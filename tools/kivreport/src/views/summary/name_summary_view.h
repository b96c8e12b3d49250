// The summary by timer name: one row per name, summed over all the call
// paths it occurs on, as a flat profile shows it.
#ifndef KIVREPORT_VIEWS_SUMMARY_NAME_SUMMARY_VIEW_H_
#define KIVREPORT_VIEWS_SUMMARY_NAME_SUMMARY_VIEW_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "model/call_paths.h"
#include "model/over_inputs.h"
#include "model/seconds_range.h"
#include "views/view_options.h"

namespace kivreport {

struct NameRow {
  // The name as the host gave it, held by the table.
  std::string_view name;
  // Hidden time and placeholders are rows of their own, apart from a timer
  // of the same name.
  EntryKind kind = EntryKind::kTimer;
  // Entries of the name on every path, nested ones included.
  std::size_t count = 0;
  // Entries whose value could not be read: they count, but add nothing.
  std::size_t unreadable = 0;
  // Call paths that end with the name.
  std::size_t paths = 0;
  // The time covered by the name: the sum over its outermost occurrences,
  // those with no entry of the same name above them, so a name nested in
  // itself is not counted twice.
  double total = 0.0;
  // The sum of the self time of every path of the name.
  double self = 0.0;
  // Mean, min and max of the seconds of every entry of the name, nested
  // ones included.
  double mean = 0.0;
  double min = 0.0;
  double max = 0.0;
  // total over the sum of the inputs' top-level totals; 0 when that is 0.
  double share = 0.0;
  // For hidden time, the part that may be the parents' own time.
  double mayBeParentSelf = 0.0;
  // True when no outermost value could be read: total and share are not
  // known.
  bool totalUnknown = false;
  // True when no value at all could be read: mean, min and max are not
  // known either.
  bool valuesUnknown = false;
  // True when the self time of one of its paths is not known.
  bool selfUnknown = false;
  // The range that holds the true self time: the sum of those of its
  // paths (InputFigures::SelfRanges()).
  SecondsRange selfRange{0.0, 0.0};
  // Number of inputs that hold the name.
  std::size_t files = 0;
  // The name's total in each input, every input counted (one that lacks
  // the name counts as 0), with the range that holds it there: the sum of
  // the figures of its outermost paths. Their statistics, over.totalRange
  // the range of `total`.
  std::vector<InputFigure> perInput;
  OverInputs over;
};

// BuildNameSummary()
//
// One row per name (and kind) of `paths`, in the order `options.sort` asks:
// largest first for the numbers, alphabetically for kName, and in order of
// first appearance for kTree and on ties. Rows whose total is below
// `options.minSharePercent` of the whole are left out; `options.depth` is
// not used.
std::vector<NameRow> BuildNameSummary(const CallPathTable& paths,
                                      const ViewOptions& options = {});

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SUMMARY_NAME_SUMMARY_VIEW_H_
