// What the views say of an entry or a path beside its figures.
#ifndef KIVREPORT_VIEWS_PATH_NOTES_H_
#define KIVREPORT_VIEWS_PATH_NOTES_H_

#include <string>
#include <string_view>

#include "model/call_paths.h"
#include "model/over_inputs.h"

namespace kivreport {

// The note that a hidden entry may hold up to `seconds` of its parent's own
// time, or "" when `seconds` is 0.
std::string ParentSelfNote(double seconds);

// The tables' note for a path: what a hidden or placeholder path stands
// for, and how many of its values could not be read.
std::string SummaryNote(const CallPath& path);

// The tables' marks after a figure that may be low, and after an imbalance
// that may then be off either way.
inline constexpr std::string_view kLowMark = "+";
inline constexpr std::string_view kUncertainMark = "~";

// The note that explains the marks of a path whose figures may be low
// (kLowMark, and with `manyInputs` kUncertainMark); "" when none may be.
std::string MayBeLowNote(const CallPath& path, const OverInputs& over,
                         bool manyInputs);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_PATH_NOTES_H_
