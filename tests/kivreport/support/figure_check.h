// The figures of `show` and `summary` held against a run's truth.
#ifndef KIVREPORT_TESTS_FIGURE_CHECK_H_
#define KIVREPORT_TESTS_FIGURE_CHECK_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kivreport/support/check_examples.h"
#include "kivreport/support/shown_entries.h"
#include "kivreport/support/truth_check.h"
#include "support/true_listing.h"

namespace kivreport::test_support {

// The true seconds per path (as a reader names it, see CollapseRunning())
// and per name of one block; only stopped timers count, listed or not.
struct BlockTruth {
  std::map<std::vector<std::string>, double> byPath;
  std::map<std::string, double> byName;
  // The names of which some timer lies under a running timer.
  std::set<std::string> namesUnderRunning;
};

// `path` with each run of running timers' placeholders as one: the text
// gives a running timer no line, so a reader cannot tell one from several
// nested.
std::vector<std::string> CollapseRunning(const std::vector<std::string>& path);

BlockTruth TruthOf(const kiv::test_support::TrueBlock& block,
                   const kiv::test_support::TrueListing& listing);

// CheckSummary()
//
// Counts into `counts` the figures of `summary --block all` (`byName`: `--by
// name`) over the files `paths`, whose blocks' truths are `truths`: the
// listed timers' rows, per input and over all inputs, and into `statistics`
// those of their statistics over inputs that carry a range. `view` and
// `runName` label the examples.
void CheckSummary(const std::string& view, const std::string& runName,
                  const std::vector<std::string>& paths,
                  const std::vector<std::vector<BlockTruth>>& truths,
                  bool byName, FigureCounts& counts, FigureCounts& statistics,
                  TruthFigures& figures, Examples& examples);

// CountEntryFigures()
//
// Counts into TruthFigures::showEntries the value of each listed timer that
// `show` gave (`read`, of block `number` of `path`) against the timer's own
// true time. The entries come in the order of the lines, whichever parent
// they were read under.
void CountEntryFigures(const kiv::test_support::HostRun& run,
                       const std::string& path, std::size_t number,
                       const kiv::test_support::TrueBlock& block,
                       const kiv::test_support::TrueListing& listing,
                       const std::vector<ReadEntry>& read,
                       TruthFigures& figures, Examples& examples);

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_FIGURE_CHECK_H_
