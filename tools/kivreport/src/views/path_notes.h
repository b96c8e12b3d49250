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

// The tables' marks after a figure that may be low, one that may be high,
// one that may be either, and after an imbalance or a ratio that may then
// be off either way.
inline constexpr std::string_view kLowMark = "+";
inline constexpr std::string_view kHighMark = "-";
inline constexpr std::string_view kLowOrHighMark = "\u00b1";  // ±
inline constexpr std::string_view kUncertainMark = "~";

// RangeMark()
//
// The mark of a figure that may be low (`low`), high (`high`) or both; ""
// when it may be neither.
std::string_view RangeMark(bool low, bool high);

// RangeNote()
//
// The note that explains the mark of `figure` against `range` (the range
// that holds its truth): "" when it carries none, else the mark and where
// the truth may lie: "+ may be as much as 0.300 s", "- may be as little
// as 0.100 s", "± may be 0.100 to 0.300 s" ("no bound above" where the
// upper end is open).
std::string RangeNote(double figure, const SecondsRange& range);

// PathRangeNote()
//
// The note of a path's row: RangeNote() of its total, and with
// `manyInputs`, when the per-input figures may be off, that the
// statistics over the inputs are marked and the imbalance uncertain.
std::string PathRangeNote(const CallPath& path, const OverInputs& over,
                          bool manyInputs);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_PATH_NOTES_H_
