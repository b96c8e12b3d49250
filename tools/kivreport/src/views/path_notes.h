// What the views say of an entry or a path beside its figures.
#ifndef KIVREPORT_VIEWS_PATH_NOTES_H_
#define KIVREPORT_VIEWS_PATH_NOTES_H_

#include <string>

#include "model/call_paths.h"

namespace kivreport {

// The note that a hidden entry may hold up to `seconds` of its parent's own
// time, or "" when `seconds` is 0.
std::string ParentSelfNote(double seconds);

// The tables' note for a path: what a hidden or placeholder path stands
// for, and how many of its values could not be read.
std::string SummaryNote(const CallPath& path);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_PATH_NOTES_H_
