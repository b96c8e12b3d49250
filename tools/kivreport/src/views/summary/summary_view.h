// The summary command's view: the rows of the paths merged over one or more
// inputs, built once for every format.
#ifndef KIVREPORT_VIEWS_SUMMARY_SUMMARY_VIEW_H_
#define KIVREPORT_VIEWS_SUMMARY_SUMMARY_VIEW_H_

#include <cstdint>
#include <vector>

#include "model/call_paths.h"
#include "model/over_inputs.h"
#include "views/view_options.h"

namespace kivreport {

struct SummaryRow {
  std::int32_t path;
  // Index of the row of the parent path, or -1 at the top.
  std::int32_t parentRow = -1;
  // Total minus the paths below (listed and hidden), never below 0.
  double self = 0.0;
  // True when a path below has values that could not be read, so `self`
  // is not known.
  bool selfUnknown = false;
  // True when no value of the path could be read: its total, mean, min,
  // max and share are not known and are shown as such, never as 0.
  bool valuesUnknown = false;
  double mean = 0.0;
  // The path's total over its parent path's total (over the sum of the
  // top-level totals for a top-level path); 0 when that total is 0.
  double share = 0.0;
  // The path's totals over the inputs that hold its parent, the inputs
  // lacking it counted as 0, the ranges that hold them and whether they
  // may be low or high.
  OverInputs over;
  // The range that holds the true self time (InputFigures::SelfRanges()).
  SecondsRange selfRange;
};

// BuildSummary()
//
// One row per path of `paths` that `options` keep, in the order they ask;
// equal keys keep the order of first appearance. A row's parent is always
// kept with it.
std::vector<SummaryRow> BuildSummary(const CallPathTable& paths,
                                     const ViewOptions& options = {});

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SUMMARY_SUMMARY_VIEW_H_
