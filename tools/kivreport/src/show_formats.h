// The output formats of the show command.
#ifndef KIVREPORT_SHOW_FORMATS_H_
#define KIVREPORT_SHOW_FORMATS_H_

#include <ostream>
#include <string>

#include "call_paths.h"
#include "report_model.h"

namespace kivreport {

// WriteTree()
//
// Seconds right-aligned in the first column, then the name indented two
// spaces per level; a node's unaccounted time follows its children as
// "(unaccounted)".
void WriteTree(const Block& block, std::ostream& out);

// WriteJson()
//
// One object for the block (title, date, cutShort, children); each entry is
// an object with name, seconds, unaccounted (0 when none) and children, and
// "listed": false on placeholders. Bytes that are not UTF-8 become U+FFFD.
void WriteJson(const Block& block, std::ostream& out);

// WriteCsv()
//
// A heading row, then one row per entry: path (names joined by '/'), depth
// (1 at the top), name and seconds. Fields are quoted as RFC 4180 asks.
void WriteCsv(const Block& block, const CallPathTable& paths,
              std::ostream& out);

// WriteFolded()
//
// One line per call path with self time: the names joined by ';' (a ';'
// inside a name becomes ':'), a space and the self time in whole
// milliseconds. Paths whose self time rounds to 0 ms are left out.
void WriteFolded(const CallPathTable& paths, std::ostream& out);

// Seconds with up to 10 significant digits, as the report writes them.
std::string FormatValue(double seconds);

}  // namespace kivreport

#endif  // KIVREPORT_SHOW_FORMATS_H_
