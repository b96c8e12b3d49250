// The time of timers that the report gives no line, as entries of their own.
#ifndef KIVREPORT_MODEL_HIDDEN_TIME_H_
#define KIVREPORT_MODEL_HIDDEN_TIME_H_

#include <cstddef>
#include <string_view>

#include "model/report_model.h"

namespace kivreport {

// Name of the entry that holds a parent's hidden time. The parentheses keep
// it apart from every timer name in the outputs that show kinds; inside the
// tool a timer of this name is still a different path, as kinds differ.
inline constexpr std::string_view kHiddenName = "(timers of 1 ms or less)";

// The writer gives no line to a timer of 1 ms or less, and an "Unaccounted"
// line only when the rest is more than 1 ms.
inline constexpr double kShortTimerSeconds = 0.001;

// WithHiddenTime()
//
// A copy of `block` with one entry of kind kHidden, named kHiddenName, as the
// last child of every listed timer whose listed children or "Unaccounted"
// line leave part of its value uncovered: its seconds are that part (the
// value minus the listed children minus the unaccounted time). The writer
// leaves out timers of 1 ms or less, so the part is their time. A parent
// without an "Unaccounted" line may also have spent up to 1 ms uncovered by
// any child, which MayBeParentSelf() tells. Gaps below half a millisecond
// are the rounding of the value text and give no entry; so does a timer
// with neither listed children nor an "Unaccounted" line, as nothing shows
// that it had children at all, and so does a timer of a cut-short block
// whose children may be cut off (ChildrenMayBeCutOff()). Entries stay in
// pre-order.
Block WithHiddenTime(const Block& block);

// MayBeParentSelf()
//
// For the hidden entry `index` of `block`: how much of its seconds may be
// the parent's own time instead (up to 1 ms when the parent has no
// "Unaccounted" line, else 0). 0 for every other entry.
double MayBeParentSelf(const Block& block, std::size_t index);

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_HIDDEN_TIME_H_
