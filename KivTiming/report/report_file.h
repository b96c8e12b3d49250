// One report block appended to a text file: a dated header, the listing
// between two rules, and two empty lines.
#ifndef KIVTIMING_REPORT_REPORT_FILE_H_
#define KIVTIMING_REPORT_REPORT_FILE_H_

#include <cstddef>
#include <string>

#include "registry/timing_registry.h"
#include "report/report_request.h"

namespace kiv {

// BuildHeaderText()
//
// `title`, four spaces and `timeText` (which ends with its own newline).
std::string BuildHeaderText(const std::string& title,
                            const std::string& timeText);

// WriteReport()
//
// Does nothing while `registry` records nothing. Otherwise appends one block
// for its tree to `request.fileName`; every failure to open or write is
// silent and skips the remaining writes. A write that fails before the
// closing rule is complete takes the block back out of the file, as long as
// no other writer's bytes lie among or after it (otherwise it cuts off only
// the part of a line it leaves); one that fails later leaves the complete
// block. Then, when `request.clearAfter` is set, destroys the registry (also
// when the file could not be opened or written), so `registry` must not be
// used afterwards. Takes all the memory it needs before it opens the file:
// when that runs out, or the system has no memory to open the file, it
// throws std::bad_alloc with the file untouched and the registry kept.
// Should memory run out while the block is written all the same, the lines
// written stay and the registry is kept.
void WriteReport(const TimingRegistry& registry, const ReportRequest& request);

}  // namespace kiv

#endif  // KIVTIMING_REPORT_REPORT_FILE_H_
