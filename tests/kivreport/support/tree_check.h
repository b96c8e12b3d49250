// The tree that `show` reads of a block, held against the tree the host ran.
#ifndef KIVREPORT_TESTS_TREE_CHECK_H_
#define KIVREPORT_TESTS_TREE_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "kivreport/support/check_examples.h"
#include "kivreport/support/truth_check.h"
#include "support/true_listing.h"

namespace kivreport::test_support {

// CheckReading()
//
// Reads block `number` of `path` (its header on line `header`) with `show
// --format json` and counts into `counts` whether it reads exactly (names,
// depths, values, unaccounted time and parents as the host ran them) and,
// if not, whether a warning names the first line read otherwise; with
// `countEntries`, also each entry's figure (CountEntryFigures()). `kind`
// labels the examples. Returns the command's warnings.
std::string CheckReading(const kiv::test_support::HostRun& run,
                         const std::string& path, std::size_t number,
                         std::uint64_t header,
                         const kiv::test_support::TrueBlock& block,
                         const kiv::test_support::TrueListing& listing,
                         ReadingCounts& counts, TruthFigures& figures,
                         Examples& examples, const std::string& kind,
                         bool countEntries);

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_TREE_CHECK_H_
