// The file stream a report is written to.
#ifndef KIVTIMING_PLATFORM_REPORT_STREAM_H_
#define KIVTIMING_PLATFORM_REPORT_STREAM_H_

#include <fstream>
#include <string>

namespace kiv {

// OpenReportStream()
//
// Opens `path` for appending in text mode: created when missing, never
// truncated, every write going to the end of the file, other handles free to
// open it meanwhile. The stream has the global locale of the moment and the
// default format state. When the file cannot be opened, `stream` is left in
// the failed state, so every later write is skipped.
void OpenReportStream(std::ofstream& stream, const std::string& path);

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_REPORT_STREAM_H_
