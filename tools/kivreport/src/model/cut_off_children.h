// Which timers of a cut-short block may have lost children to the cut.
#ifndef KIVREPORT_MODEL_CUT_OFF_CHILDREN_H_
#define KIVREPORT_MODEL_CUT_OFF_CHILDREN_H_

#include <vector>

#include "model/report_model.h"

namespace kivreport {

// ChildrenMayBeCutOff()
//
// One flag per entry of `block`: true where the block is cut short before
// the entry's subtree was all written, so that lines of its children (or
// its "Unaccounted" line) may be missing. The writer lists a timer's
// children, then its "Unaccounted" line, so these are the last entry and
// its ancestors, all but those that an "Unaccounted" line read after the
// last entry shows to be complete. All false for a block that ends with its
// rule.
std::vector<bool> ChildrenMayBeCutOff(const Block& block);

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_CUT_OFF_CHILDREN_H_
