// The last line of a block that another block follows before its rule.
#ifndef KIVREPORT_READ_CUT_LINE_POLICY_H_
#define KIVREPORT_READ_CUT_LINE_POLICY_H_

#include <string>

#include "read/entry_line.h"
#include "read/listing_shape.h"

namespace kivreport {

// A write that failed part-way (a full disk, a file-size limit) may cut a
// block's last line anywhere, and the next report ends the fragment with a
// line end: "Solve: 1.2" of "Solve: 1.234". The value read is then the
// first digits of the written one, so the written one is the same or at
// least a tick more:
//
//   the line under                                 its value
//   a listed timer with no tick left beyond it     certain
//   a listed timer with a tick or more left        unreadable
//   a placeholder, the top, or a timer it does     unreadable
//     not fit in, or one it is not one level
//     below
bool CutValueIsCertain(const EntryLine& line, const ParentSoFar& parent);

// The warning for a cut value marked unreadable.
std::string CutValueWarning(double seconds);

}  // namespace kivreport

#endif  // KIVREPORT_READ_CUT_LINE_POLICY_H_
