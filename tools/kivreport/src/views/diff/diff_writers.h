// The output formats of the diff command: one writer per format.
#ifndef KIVREPORT_VIEWS_DIFF_DIFF_WRITERS_H_
#define KIVREPORT_VIEWS_DIFF_DIFF_WRITERS_H_

#include <ostream>

#include "views/diff/diff_view.h"

namespace kivreport {

using DiffWriter = void (*)(const DiffView& view, std::ostream& out);

// WriteDiffTable()
//
// Writes path, old and new values, delta and ratio (new over old), and the
// number of inputs on each side when either side has more than one. A path
// on one side only shows "-" for the other value and "only old", "only
// new", "possibly hidden in old" or "possibly hidden in new" as its ratio;
// one with unreadable values "unreadable".
void WriteDiffTable(const DiffView& view, std::ostream& out);

// WriteDiffJson()
//
// The document that tools/kivreport/README.md describes; the gate's limit
// adds its settings and the rows that failed it.
void WriteDiffJson(const DiffView& view, std::ostream& out);

// WriteDiffCsv()
//
// A heading row, then one row per diff row with the fields of the JSON
// rows; the path as CsvPath() writes it.
void WriteDiffCsv(const DiffView& view, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_DIFF_DIFF_WRITERS_H_
