// The output formats of the show command: one writer per format.
#ifndef KIVREPORT_VIEWS_SHOW_SHOW_WRITERS_H_
#define KIVREPORT_VIEWS_SHOW_SHOW_WRITERS_H_

#include <ostream>
#include <string>
#include <vector>

#include "model/report_model.h"
#include "views/hatchet_literal.h"

namespace kivreport {

// Every writer takes the block as ShowBlock() shapes it: with its
// hidden-time entries and in the order and extent that the command's
// options ask.
using ShowWriter = void (*)(const Block& block, std::ostream& out);

// WriteTree()
//
// Seconds right-aligned in the first column, then the name indented two
// spaces per level; a node's unaccounted time follows its children as
// "(unaccounted)". A hidden entry that may hold some of its parent's own
// time says how much after its name; an unreadable value shows as "?"; a
// value whose decimal mark is in doubt gives its other reading after its
// name.
void WriteTree(const Block& block, std::ostream& out);

// WriteJson()
//
// One object for the block (format_version, command, title, date,
// cut_short, running, children); each entry is an object with name, kind,
// seconds, unaccounted (0 when none) and children; a hidden entry also has
// may_be_parent_self, and an unreadable value is null with "unreadable":
// true. After its children, lower and upper (the entry's range,
// EntryRanges(), null where open), then may_be_low and may_be_high
// (MayBeLow() and MayBeHigh() of its seconds against that range). Bytes
// that are not UTF-8 become U+FFFD.
void WriteJson(const Block& block, std::ostream& out);

// WriteCsv()
//
// A heading row, then one row per entry: path (CsvPath()), depth (1 at the
// top), kind, name, seconds (empty when unreadable), unaccounted,
// may_be_parent_self, unreadable, lower and upper (empty where open), and
// may_be_low and may_be_high. Fields are quoted as RFC 4180 asks.
void WriteCsv(const Block& block, std::ostream& out);

// WriteFolded()
//
// One line per call path with self time: the names joined by ';' (a ';'
// inside a name becomes ':'), a space and the self time in whole
// milliseconds. Paths whose self time rounds to 0 ms are left out, and so
// are those whose self time is not known (a value of theirs, or of a path
// just below, could not be read), never given the unknown time.
void WriteFolded(const Block& block, std::ostream& out);

// WriteFoldedStacks()
//
// WriteFolded(), returning the stacks of the paths left out because their
// self time is not known, in the order of the paths.
std::vector<std::string> WriteFoldedStacks(const Block& block,
                                           std::ostream& out);

// ShowHatchetTree()
//
// The block's tree for Hatchet, one node per entry: "time (inc)" the
// entry's seconds and "time" those its kept children leave uncovered, never
// below 0; "time (inc) lower" and "time (inc) upper" the entry's range
// (EntryRanges()), null where open. An unreadable value is not known, nor
// is the "time" of its parent, and AddUnreadableRests() keeps the parent's
// time (inc) whole.
HatchetTree ShowHatchetTree(const Block& block);

// WriteHatchet()
//
// ShowHatchetTree() in Hatchet's literal format (WriteHatchetLiteral()).
void WriteHatchet(const Block& block, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SHOW_SHOW_WRITERS_H_
