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
// silent and skips the remaining writes. Then, when `request.clearAfter` is
// set, destroys the registry (also when nothing could be written), so
// `registry` must not be used afterwards.
void WriteReport(const TimingRegistry& registry, const ReportRequest& request);

}  // namespace kiv

#endif  // KIVTIMING_REPORT_REPORT_FILE_H_
