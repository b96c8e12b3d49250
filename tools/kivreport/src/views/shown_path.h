// A call path as the tables show it.
#ifndef KIVREPORT_VIEWS_SHOWN_PATH_H_
#define KIVREPORT_VIEWS_SHOWN_PATH_H_

#include <cstdint>
#include <string>

#include "model/call_paths.h"

namespace kivreport {

// ShownPath()
//
// The display names of `path` from the top down joined with "/", each with
// its control characters escaped and cut at kMostShownNameCharacters
// (ShownText()), so that one path takes one line of a table.
std::string ShownPath(const CallPathTable& paths, std::int32_t path);

// InputLabel()
//
// How input `input` of `paths` is named in tables: the file (its control
// characters escaped, as a directory may hold any name) and, for a file
// with more blocks in the table, "#N".
std::string InputLabel(const CallPathTable& paths, std::uint32_t input);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SHOWN_PATH_H_
